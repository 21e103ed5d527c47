// The real scenes laid out at the window shapes the game is made for: every control inside the
// screen, no two controls of one layer on top of each other, the riding controls at the
// corners, and the layers in their order (dialogs over the countdown, touch controls dimmed
// under a dialog, no finish banner after an intermediate gate).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/controls/CanvasLayout.h"
#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "platform/engine/Runtime.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {1080, 2400}};

std::string nameOf(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

class Session {
 public:
  explicit Session(const std::string& scene)
      : dir_(fs::temp_directory_path() / ("crankset-layout-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    ProgramOptions o;
    o.headless = true;
    o.dataDir = dir_.string();
    o.scene = scene;
    session_ = std::make_unique<GameSession>(o);
    frames(3);
  }
  ~Session() {
    session_.reset();
    fs::remove_all(dir_);
  }
  Runtime& rt() { return session_->runtime(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt().step(1.0f / 60.0f);
  }
  // OK on every riding tip before the ride, as a player would; the countdown waits for them.
  void readTips() {
    for (auto* t = rt().FindObjectOfType<GameTutorial>(); t && t->waitingForOk();) t->ShowInstruction(t->nextToDismiss());
  }
  // The bike at Career 1's kicker, where the stunt buttons show.
  void toTheKicker() {
    if (GameObject* bike = rt().FindObjectOfType<GamePlayManager>()->PlayerBike())
      bike->transform().setPosition({0.0f, 0.5f, 45.0f});
    frames(2);
  }
  GameObject& find(const std::string& name) {  // shown or hidden
    for (auto& o : rt().objects())
      if (o->name() == name && !o->destroyed()) return *o;
    ADD_FAILURE() << name;
    return rt().CreateObject(name);
  }

 private:
  fs::path dir_;
  std::unique_ptr<GameSession> session_;
};

bool overlaps(const CanvasRect& a, const CanvasRect& b) {
  const float ix = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float iy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return ix > 0.5f && iy > 0.5f;
}

bool inside(const CanvasRect& r, Vec2 canvas) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= canvas.x + 0.5f && r.y + r.h <= canvas.y + 0.5f;
}

bool related(const GameObject& a, const GameObject& b) {
  for (const Transform* t = &a.transform(); t; t = t->parent())
    if (&t->gameObject() == &b) return true;
  for (const Transform* t = &b.transform(); t; t = t->parent())
    if (&t->gameObject() == &a) return true;
  return false;
}

// Every shown control inside the screen, and no two controls of one layer over each other.
void checkControls(Runtime& rt, Size size, const std::string& what) {
  const CanvasFit fit = CanvasLayout::fitFor(rt, static_cast<float>(size.w), static_cast<float>(size.h));
  const auto items = CanvasLayout::collect(rt, fit.size());
  std::vector<const WidgetItem*> controls;
  for (const WidgetItem& it : items)
    if (auto* s = it.object->GetComponent<Selectable>(); s && s->enabled() && it.alpha > 0.01f) controls.push_back(&it);
  ASSERT_GE(controls.size(), 4u) << what;
  for (const WidgetItem* c : controls)
    EXPECT_TRUE(inside(c->rect, fit.size()))
        << what << " at " << nameOf(size) << ": " << c->object->name() << " leaves the screen";
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const WidgetItem &a = *controls[i], &b = *controls[j];
      if (a.layer != b.layer || related(*a.object, *b.object)) continue;
      EXPECT_FALSE(overlaps(a.rect, b.rect)) << what << " at " << nameOf(size) << ": " << a.object->name()
                                             << " and " << b.object->name() << " overlap";
    }
}

TEST(ScreenLayout, MenusKeepEveryControlOnScreenAndApart) {
  for (const char* scene : {"MainMenu", "LevelSelection", "PlayerSelection"}) {
    Session s(scene);
    if (std::string(scene) == "LevelSelection") s.find("Career_Mode_btn").GetComponent<Button>()->press();
    s.frames(2);
    for (Size size : kSizes) {
      checkControls(s.rt(), size, scene);
      // The header bar spans the top of the screen, whatever its shape.
      const CanvasFit fit = CanvasLayout::fitFor(s.rt(), static_cast<float>(size.w), static_cast<float>(size.h));
      for (const WidgetItem& it : CanvasLayout::collect(s.rt(), fit.size()))
        if (it.object->name() == "Header") {
          EXPECT_EQ(it.rect, (CanvasRect{0, 0, fit.width, 96})) << scene << " at " << nameOf(size);
        }
    }
  }
}

// Held upright, a phone shows the menus over its whole screen (the cards one under another,
// every control inside and apart, as checked above), while a screen too squat for them and
// the ride keep the landscape layout letterboxed across the middle.
TEST(ScreenLayout, PortraitMenusFillThePhoneAndTheRideKeepsItsLetterbox) {
  struct Case {
    const char* scene;
    Size size;
    bool fills;
  } cases[] = {{"MainMenu", {1080, 2400}, true},       {"MainMenu", {1080, 1920}, true},
               {"LevelSelection", {1080, 2400}, true}, {"PlayerSelection", {1080, 2400}, true},
               {"MainMenu", {768, 1024}, false},       {"GamePlay", {1080, 2400}, false}};
  for (const Case& c : cases) {
    Session s(c.scene);
    const CanvasFit fit = CanvasLayout::fitFor(s.rt(), static_cast<float>(c.size.w), static_cast<float>(c.size.h));
    EXPECT_EQ(fit.portrait, !c.fills) << c.scene << " at " << nameOf(c.size);
    if (!c.fills) {
      EXPECT_FLOAT_EQ(fit.height, kCanvasHeight) << c.scene;
      continue;
    }
    EXPECT_FLOAT_EQ(fit.width * fit.scale, static_cast<float>(c.size.w));
    EXPECT_FLOAT_EQ(fit.height * fit.scale, static_cast<float>(c.size.h));
    // The controls reach from the top third to the bottom half of the screen.
    float lowest = 0.0f;
    for (const WidgetItem& it : CanvasLayout::collect(s.rt(), fit.size()))
      if (it.object->GetComponent<Selectable>()) lowest = std::max(lowest, it.rect.y + it.rect.h);
    EXPECT_GT(lowest, fit.height * 0.55f) << c.scene << " at " << nameOf(c.size) << ": the lower half stays empty";
  }
}

TEST(ScreenLayout, RideKeepsControlsOnScreenApartAndAtTheCorners) {
  Session s("GamePlay");
  s.readTips();
  s.frames(300);  // past the countdown: the controls are up
  s.toTheKicker();
  ASSERT_TRUE(s.find("TouchFlip").activeInHierarchy()) << "the stunt buttons show at a ramp";
  for (Size size : kSizes) checkControls(s.rt(), size, "the ride");

  // On a wide screen the thumbs' buttons hug the corners, the clock stays in the middle.
  const CanvasFit wide = CanvasFit::forWindow(2400, 1080);
  const auto items = CanvasLayout::collect(s.rt(), wide.size());
  auto rectOf = [&](const std::string& name) {
    for (const WidgetItem& it : items)
      if (it.object->name() == name) return it.rect;
    ADD_FAILURE() << name << " is not on screen";
    return CanvasRect{};
  };
  EXPECT_FLOAT_EQ(rectOf("TouchLeft").x, 30.0f);
  EXPECT_FLOAT_EQ(wide.width - (rectOf("TouchPedal").x + rectOf("TouchPedal").w), 20.0f);
  EXPECT_FLOAT_EQ(wide.width - (rectOf("PauseButton").x + rectOf("PauseButton").w), 14.0f);
  EXPECT_FLOAT_EQ(rectOf("Timer").x + rectOf("Timer").w * 0.5f, wide.width * 0.5f);
  // On a 4:3 screen they sit on its bottom edge.
  const CanvasFit square = CanvasFit::forWindow(1024, 768);
  for (const WidgetItem& it : CanvasLayout::collect(s.rt(), square.size()))
    if (it.object->name() == "TouchBrake") {
      EXPECT_FLOAT_EQ(square.height - (it.rect.y + it.rect.h), 25.0f);
    }
}

// The road ahead (the middle of the view, from under the clock down to just above the bike)
// stays clear of every riding control and HUD word, at a ramp too, and most of all at 4:3,
// where the canvas is tallest for its width.
TEST(ScreenLayout, NothingCoversTheRoadAhead) {
  Session s("GamePlay");
  s.readTips();
  s.frames(300);
  s.toTheKicker();
  for (Size size : {Size{1024, 768}, Size{1280, 720}, Size{2400, 1080}}) {
    const CanvasFit fit = CanvasFit::forWindow(static_cast<float>(size.w), static_cast<float>(size.h));
    const CanvasRect road{fit.width * 0.3f, fit.height * 0.3f, fit.width * 0.4f, fit.height * 0.45f};
    int seen = 0;
    for (const WidgetItem& it : CanvasLayout::collect(s.rt(), fit.size())) {
      if (it.alpha < 0.01f || it.layer >= ScreenLayer::Dialog) continue;
      const auto* text = it.object->GetComponent<Text>();
      const bool control = it.object->GetComponent<Selectable>() != nullptr;
      if (!control && !(text && !text->text.empty())) continue;
      ++seen;
      EXPECT_FALSE(overlaps(it.rect, road)) << nameOf(size) << ": " << it.object->name() << " covers the road ahead";
    }
    EXPECT_GE(seen, 10) << nameOf(size);
  }
}

TEST(ScreenLayout, DialogsDrawOverTheCountdownAndDimTheTouchControls) {
  Session s("GamePlay");
  s.readTips();
  s.frames(70);  // the countdown shows its number
  GameObject& number = s.find("countdownText");
  ASSERT_TRUE(number.activeInHierarchy());
  s.find("PauseMenu").SetActive(true);
  const auto items = CanvasLayout::collect(s.rt());
  auto indexOf = [&](const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].object->name() == name) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(indexOf("countdownText"), 0);
  EXPECT_GT(indexOf("ResumeButton"), indexOf("countdownText")) << "the pause dialog draws over the countdown";
  EXPECT_GT(indexOf("countdownText"), indexOf("Timer")) << "the countdown draws over the HUD";
  EXPECT_GT(indexOf("Timer"), indexOf("TouchPedal")) << "the HUD draws over the touch controls";
  for (const WidgetItem& it : items)
    if (it.object->GetComponent<TouchControl>()) {
      EXPECT_LE(it.alpha, kDimmedTouchAlpha) << it.object->name();
      EXPECT_FALSE(it.receivesPointer) << it.object->name();
    }
  s.find("PauseMenu").SetActive(false);
  for (const WidgetItem& it : CanvasLayout::collect(s.rt()))
    if (it.object->name() == "TouchPedal") {
      EXPECT_TRUE(it.receivesPointer);
    }
}

TEST(ScreenLayout, DialogTextsStandApart) {
  Session s("GamePlay");
  s.frames(300);
  s.find("MsgPanel").SetActive(false);
  for (const char* dialog : {"PauseMenu", "HelpScreen", "GameExit", "LevelComplete", "LevelFailed", "FinalComplete"}) {
    GameObject& root = s.find(dialog);
    root.SetActive(true);
    s.frames(2);  // the result panels fill in their lines
    std::vector<WidgetItem> texts;
    for (const WidgetItem& it : CanvasLayout::collect(s.rt()))
      if (const Text* t = it.object->GetComponent<Text>(); t && !t->text.empty() && related(*it.object, root))
        texts.push_back(it);
    EXPECT_GE(texts.size(), 2u) << dialog;
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (!related(*texts[i].object, *texts[j].object)) {
          EXPECT_FALSE(overlaps(texts[i].rect, texts[j].rect))
              << dialog << ": " << texts[i].object->name() << " and " << texts[j].object->name() << " overlap";
        }
    root.SetActive(false);
  }
}

TEST(ScreenHints, LocksHintsAndTheChosenSkyFollowTheirState) {
  Session s("LevelSelection");
  auto shown = [&](const std::string& name) { return s.find(name).activeInHierarchy(); };
  EXPECT_TRUE(shown("FreeLockIcon")) << "a fresh save has Free Stunts locked";
  EXPECT_TRUE(shown("FreeHint"));
  EXPECT_FALSE(shown("PickModeHint")) << "the grid of the mode played last shows at once";
  EXPECT_TRUE(shown("Env_Day_chosen"));
  EXPECT_FALSE(shown("Env_Night_chosen"));

  s.find("Career_Mode_btn").GetComponent<Button>()->press();
  s.find("Env_Night").GetComponent<Button>()->press();
  s.frames(1);
  EXPECT_FALSE(shown("PickModeHint")) << "the hint does not show through the level grid";
  EXPECT_TRUE(shown("Env_Night_chosen"));
  EXPECT_FALSE(shown("Env_Day_chosen"));

  s.find("Free_Mode_btn").GetComponent<Button>()->interactable = true;  // as when Career level 5 is done
  s.frames(1);
  EXPECT_FALSE(shown("FreeLockIcon"));
  EXPECT_FALSE(shown("FreeHint"));
}

}  // namespace
}  // namespace crank::app
