/*
 * Checks how the 1280 x 720 reference canvas is fitted to a window and how widgets are laid out on
 * it. The first test compares CanvasFit with figures worked out by hand. The others build small
 * widget scenes in a TestWorld, let CanvasLayout flatten them into a list of items, and compare
 * the rectangles, order, fades and pointer flags found there.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/controls/CanvasLayout.h"
#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

TEST(CanvasFit, FillsLandscapeWindowsUpTo21By9AndLetterboxesPortrait) {
  struct Case {
    float w, h, scale, ox, oy, cw, ch;
    bool portrait;
  };
  // The scale is the smaller of w / 1280 and h / 720, and the canvas grows along the other axis:
  // 2400 x 1080 gives 1.5 and a canvas 2400 / 1.5 = 1600 wide. At 2560 x 720 the width stops at
  // 720 * 21 / 9 = 1680, leaving bars of (2560 - 1680) / 2 = 440. Portrait keeps the reference
  // canvas: 1080 / 1280 = 0.84375 makes it 607.5 high, so it starts at (2400 - 607.5) / 2 =
  // 896.25.
  for (Case c : {Case{1280, 720, 1.0f, 0, 0, 1280, 720, false}, Case{1920, 1080, 1.5f, 0, 0, 1280, 720, false},
                 Case{2400, 1080, 1.5f, 0, 0, 1600, 720, false}, Case{1024, 768, 0.8f, 0, 0, 1280, 960, false},
                 Case{2560, 720, 1.0f, 440, 0, 1680, 720, false}, Case{640, 360, 0.5f, 0, 0, 1280, 720, false},
                 Case{1080, 2400, 0.84375f, 0, 896.25f, 1280, 720, true}}) {
    const CanvasFit f = CanvasFit::forWindow(c.w, c.h);
    EXPECT_FLOAT_EQ(f.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(f.offsetX, c.ox) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(f.offsetY, c.oy) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(f.width, c.cw) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(f.height, c.ch) << c.w << "x" << c.h;
    EXPECT_EQ(f.portrait, c.portrait) << c.w << "x" << c.h;
    // Going to the screen and back must return the same point, which fails if the two directions
    // disagree on scale or offset.
    const Vec2 back = f.toCanvas(f.toScreen({100, 200}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
  }
}

// On a canvas grown to 1600 x 960 (extra room 320 x 240), widgets keep to their anchors,
// children move with their parents, and rectangles spanning the reference canvas span it.
TEST(CanvasLayout, AnchorsShiftWidgetsIntoTheExtraRoom) {
  test::TestWorld w;
  w.load("ui", [](Runtime& rt) {
    auto& backdrop = rt.CreateObject("Backdrop");
    backdrop.AddComponent<RectTransform>().set(0, 0, 1280, 720);
    backdrop.AddComponent<Image>();
    auto& middle = rt.CreateObject("Middle", &backdrop.transform());
    // With no anchor named a widget keeps to the middle and moves by half the extra room: 600 +
    // 160 = 760 and 300 + 120 = 420.
    middle.AddComponent<RectTransform>().set(600, 300, 80, 40);
    auto& corner = rt.CreateObject("Corner");
    // The bottom right corner takes all the extra room: 1180 + 320 = 1500 and 620 + 240 = 860.
    corner.AddComponent<RectTransform>().set(1180, 620, 80, 80).anchored(anchors::kBottomRight);
    auto& child = rt.CreateObject("Child", &corner.transform());
    // Names no anchor, yet moves by its parent's full shift (1190 + 320 = 1510) and not by half
    // the room, so it stays 10 units inside Corner.
    child.AddComponent<RectTransform>().set(1190, 630, 20, 20);
    auto& header = rt.CreateObject("Header");
    // Spans the reference width, so it widens to 1600, while the top anchor keeps y at 0 and the
    // height at 96.
    header.AddComponent<RectTransform>().set(0, 0, 1280, 96).anchored(anchors::kTop);
  });
  std::map<std::string, CanvasRect> at;
  // Keyed by name, so names must differ within the scene; a widget missing from the list would
  // read as a default rectangle and fail its comparison.
  for (const WidgetItem& it : CanvasLayout::collect(w.rt(), {1600, 960})) at[it.object->name()] = it.rect;
  EXPECT_EQ(at["Backdrop"], (CanvasRect{0, 0, 1600, 960}));
  EXPECT_EQ(at["Middle"], (CanvasRect{760, 420, 80, 40}));
  EXPECT_EQ(at["Corner"], (CanvasRect{1500, 860, 80, 80}));
  EXPECT_EQ(at["Child"], (CanvasRect{1510, 870, 20, 20}));
  EXPECT_EQ(at["Header"], (CanvasRect{0, 0, 1600, 96}));
}

TEST(CanvasLayout, OrdersByHierarchyAndInheritsRectsAndFades) {
  test::TestWorld w;
  w.load("ui", [](Runtime& rt) {
    auto& panel = rt.CreateObject("Panel");
    panel.AddComponent<RectTransform>().set(100, 100, 400, 300);
    panel.AddComponent<Image>();
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& button = rt.CreateObject("Button", &panel.transform());
    button.AddComponent<RectTransform>().set(120, 120, 200, 60);
    button.AddComponent<Button>();
    auto& label = rt.CreateObject("Label", &button.transform());
    label.AddComponent<Text>().text = "Play";  // no rect: the button's
    auto& hidden = rt.CreateObject("Hidden", &panel.transform());
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    auto& passThrough = rt.CreateObject("Overlay");
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    passThrough.AddComponent<Text>().text = "HUD";  // no rect anywhere: the whole canvas
    rt.CreateObject("Bike");                         // not a widget
  });
  const auto items = CanvasLayout::collect(w.rt());
  // Six objects give four items: Hidden is inactive and Bike has no widget. This must be an
  // ASSERT, as the lines below index the list.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].object->name(), "Panel");
  EXPECT_EQ(items[1].object->name(), "Button");
  EXPECT_EQ(items[2].object->name(), "Label");
  EXPECT_EQ(items[3].object->name(), "Overlay");
  EXPECT_EQ(items[2].rect, (CanvasRect{120, 120, 200, 60}));
  EXPECT_EQ(items[3].rect, (CanvasRect{0, 0, 1280, 720}));
  // The fade is set on Panel and reaches Label two levels down, through a Button that has no group
  // of its own.
  EXPECT_FLOAT_EQ(items[2].alpha, 0.5f);
  EXPECT_TRUE(items[2].receivesPointer);
  EXPECT_FALSE(items[3].receivesPointer);
  EXPECT_FALSE(CanvasLayout::coversCanvas(items));

  // An opaque full-canvas picture hides the 3D view; a see-through one does not.
  Image* backdrop = nullptr;
  w.rt().scenes().registerScene("menu", 1, [&](Runtime& rt) {
    auto& o = rt.CreateObject("Backdrop");
    o.AddComponent<RectTransform>().set(0, 0, 1280, 720);
    backdrop = &o.AddComponent<Image>();
  });
  // The builder runs in this call and fills in backdrop, so the pointer may be used only from here
  // on.
  w.rt().scenes().buildNow(w.rt(), "menu");
  EXPECT_TRUE(CanvasLayout::coversCanvas(CanvasLayout::collect(w.rt())));
  backdrop->color.a = 0.5f;
  EXPECT_FALSE(CanvasLayout::coversCanvas(CanvasLayout::collect(w.rt())));
}

}  // namespace
}  // namespace crank::app
