/*
 * Feeds hand-made pointer samples to a PointerRouter over small scenes of widgets and checks the
 * outcome: clicks counted, slider and toggle values, and the axes that touch controls drive in
 * Input. A sample is a pointer id, a position, whether it is down and whether it was released.
 * Each frame gives the router its samples first and then steps the world once, and a press or drag
 * spans several such calls on the same router. The final test instead checks how PointerInput
 * turns SDL events into samples.
 */
#include <gtest/gtest.h>

#include "app/window/input/PointerInput.h"
#include "app/window/ui/PointerRouter.h"
#include "platform/input/Input.h"
#include "platform/touch/TouchAxisButton.h"
#include "platform/touch/TouchSteeringWheel.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

// A menu: a Play button with a label, a volume slider, a toggle, a pedal, and a dialog that
// covers the right half when shown.
struct Menu {
  Button* play;
  Slider* volume;
  Toggle* music;
  TouchAxisButton* pedal;
  GameObject* dialog;
  int clicks = 0;
};

void build(Runtime& rt, Menu& m) {
  auto widget = [&](const char* name, float x, float y, float wd, float h, Transform* parent = nullptr) -> GameObject& {
    auto& o = rt.CreateObject(name, parent);
    // x and y are the top left corner: Volume spans 100 to 500 across and 300 to 340 down. The
    // pointer positions in the tests are worked out from these rectangles.
    o.AddComponent<RectTransform>().set(x, y, wd, h);
    return o;
  };
  auto& play = widget("Play", 100, 100, 200, 80);
  play.AddComponent<Image>();
  m.play = &play.AddComponent<Button>();
  // The listener holds a reference to m, so the Menu must stay alive and in place while clicks can
  // arrive.
  m.play->onClick.AddListener([&m] { ++m.clicks; });
  rt.CreateObject("PlayLabel", &play.transform()).AddComponent<Text>().text = "PLAY";
  m.volume = &widget("Volume", 100, 300, 400, 40).AddComponent<Slider>();
  m.music = &widget("Music", 100, 400, 200, 40).AddComponent<Toggle>();
  m.pedal = &widget("Pedal", 1100, 550, 150, 150).AddComponent<TouchAxisButton>();
  m.pedal->axis = "Vertical";
  m.dialog = &widget("Dialog", 640, 0, 640, 720);
  m.dialog->AddComponent<Image>();
  // Shown, it would lie over the pedal, which spans 1100 to 1250 across, so it starts hidden.
  m.dialog->SetActive(false);
}

class Router : public ::testing::Test {
 protected:
  void SetUp() override {
    w.load("menu", [this](Runtime& rt) { build(rt, m); });
  }
  void frame(std::vector<PointerSample> pointers) {
    // The layout is collected anew each frame because tests show, move and lock widgets between
    // frames.
    router.update(w.rt(), CanvasLayout::collect(w.rt()), pointers);
    w.frames(1);
  }
  test::TestWorld w;
  Menu m;
  PointerRouter router;
};

TEST_F(Router, AClickOnTheButtonOrItsLabelPressesIt) {
  frame({{-1, {150, 120}, true, true}});  // down and up between two frames
  EXPECT_EQ(m.clicks, 1);
  frame({{-1, {200, 140}, true, false}});  // down, then up a frame later
  EXPECT_EQ(m.clicks, 1);
  // Holding alone counts no click; the count goes up on the release.
  EXPECT_TRUE(router.isPressed(m.play->gameObject().id()));
  frame({{-1, {200, 140}, false, true}});
  EXPECT_EQ(m.clicks, 2);
}

TEST_F(Router, NoClickWhenReleasedElsewhereLockedOrCovered) {
  frame({{-1, {150, 120}, true, false}});
  frame({{-1, {600, 600}, false, true}});  // dragged off before letting go
  m.play->interactable = false;
  frame({{-1, {150, 120}, true, true}});
  // Unlocked again so that only the dialog can stop the next click.
  m.play->interactable = true;
  m.dialog->SetActive(true);
  m.dialog->GetComponent<RectTransform>()->set(0, 0, 1280, 720);  // in front of everything
  frame({{-1, {150, 120}, true, true}});
  EXPECT_EQ(m.clicks, 0);
}

TEST_F(Router, SliderFollowsThePointerAndToggleFlips) {
  frame({{-1, {200, 320}, true, false}});
  // 100 units into a track 400 wide is 0.25.
  EXPECT_NEAR(m.volume->value(), 0.25f, 1e-4);
  frame({{-1, {1000, 320}, true, false}});  // dragged past the end
  EXPECT_FLOAT_EQ(m.volume->value(), 1.0f);
  // Ends the drag, so that the next press starts afresh on the toggle.
  frame({{-1, {1000, 320}, false, true}});
  // build sets no starting state for the toggle, so the check compares before with after.
  const bool before = m.music->isOn();
  frame({{-1, {150, 420}, true, true}});
  EXPECT_NE(m.music->isOn(), before);
}

TEST_F(Router, TouchControlsAreHeldByAnyPointerOnThem) {
  auto& in = Input::of(w.rt());
  frame({{-1, {10, 10}, false, false}, {7, {1150, 600}, true, false}});
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  // Both changes fall in one frame: the axis must stay at 1 while the hold passes from pointer 7
  // to pointer -1.
  frame({{-1, {1150, 600}, true, false}, {7, {1150, 600}, false, true}});  // finger up, mouse down
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.0f);
  frame({{-1, {1150, 600}, false, true}});
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0.0f);
}

// A finger that goes down on the wheel keeps turning it when it slides off the rim.
TEST(PointerRouterWheel, TheWheelFollowsItsFingerOffTheControl) {
  test::TestWorld w;
  TouchSteeringWheel* wheel = nullptr;
  w.load("wheel", [&](Runtime& rt) {
    auto& o = rt.CreateObject("Wheel");
    o.AddComponent<RectTransform>().set(100, 500, 200, 200);
    wheel = &o.AddComponent<TouchSteeringWheel>();
  });
  PointerRouter router;
  auto& in = Input::of(w.rt());
  auto frame = [&](Vec2 at, bool down, bool released) {
    router.update(w.rt(), CanvasLayout::collect(w.rt()), {{4, at, down, released}});
    w.frames(1);
  };
  // The wheel's centre is (200, 600), so this grip is straight above it, 90 units out.
  frame({200, 510}, true, false);  // on the top of the rim
  EXPECT_TRUE(wheel->isHeld());
  EXPECT_NEAR(in.axis("Horizontal"), 0.0f, 0.05f);
  // Now level with the centre and 220 units to its right, past the edge at 300: a quarter turn
  // from the grip, which reads as full lock.
  frame({420, 600}, true, false);  // dragged round to the right, beyond the control
  EXPECT_TRUE(wheel->isHeld());
  EXPECT_NEAR(in.axis("Horizontal"), 1.0f, 0.05f);
  frame({420, 600}, false, true);
  EXPECT_FALSE(wheel->isHeld());
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
}

TEST(PointerInput, AQuickTapIsDownForOneFrameAndTouchMiceAreIgnored) {
  PointerInput p;
  SDL_Event down{}, up{}, fake{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 3;
  // SDL gives finger positions as fractions of the window: 0.5 of 1280 is 640 and 0.25 of 720 is
  // 180.
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  up = down;
  up.type = SDL_FINGERUP;
  fake.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks the mouse events it makes up from touches with this id. Counting one would add a
  // second pointer for the same finger.
  fake.button.which = SDL_TOUCH_MOUSEID;
  fake.button.button = SDL_BUTTON_LEFT;
  for (auto* e : {&down, &up, &fake}) p.handle(*e, 1280, 720);
  const CanvasFit fit = CanvasFit::forWindow(1280, 720);
  auto first = p.takeFrame(fit);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].down);
  EXPECT_TRUE(first[0].released);
  EXPECT_FLOAT_EQ(first[0].position.x, 640.0f);
  EXPECT_FLOAT_EQ(first[0].position.y, 180.0f);
  // A released finger is reported once and then dropped.
  EXPECT_TRUE(p.takeFrame(fit).empty());
}

}  // namespace
}  // namespace crank::app
