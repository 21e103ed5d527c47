#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include <stb_image.h>

#include "DriverLeaks.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/controls/CanvasLayout.h"
#include "app/replay/ReplayRide.h"
#include "app/replay/RideStart.h"
#include "app/window/WindowEvents.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"
#include "riding/GamePlayManager.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

test::WindowDriver::Condition tipUp(int number) {
  // The number is captured by value because the condition runs long after tipUp has returned.
  // Asking for the number as well as a raised message keeps one tip from passing for the next.
  return [number](Runtime& rt) {
    auto* t = rt.FindObjectOfType<GameTutorial>();
    return t && t->messageUp() && t->nextToDismiss() == number;
  };
}

bool panelUp(Runtime& rt, ObjectRef Game_Dialogues::*panel) {
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  // The member pointer lets one function serve whichever panel the caller names. A scene without
  // the controller, or an unset panel, counts as not up, so this can be polled while scenes
  // change.
  GameObject* p = gc ? (gc->Game_Elements.*panel).get() : nullptr;
  return p && p->activeInHierarchy();
}

// Without the mouse and with no key but Enter through the menus: PLAY, the next Career level
// (the level selection opens focused on it), RIDE; in the ride Enter for each tip while Up
// pedals straight to the gate; Enter on the complete panel's Next starts Career level 2.
TEST(KeyboardPlayThrough, FromTheSplashThroughCareerOneToCareerTwo) {
  test::withOffscreenDriver([] {
    const fs::path dir = fs::temp_directory_path() / ("crankset-keys-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ProgramOptions o;
    o.dataDir = dir.string();
    int levelAtEnd = 0;

    test::WindowDriver d;
    d.when("the main menu", d.sceneIs("MainMenu"), 900)
        .press("Return")
        .when("the level selection", d.sceneIs("LevelSelection"), 900)
        .press("Return")  // Career level 1
        .when("the bike selection", d.sceneIs("PlayerSelection"), 900)
        .press("Return")  // RIDE
        .when("the ride", d.sceneIs("GamePlay"), 900);
    for (int tip = 1; tip <= 3; ++tip) {
      d.when("riding tip " + std::to_string(tip), tipUp(tip), 600).press("Return");
      if (tip == 1) d.wait(240).key("UpArrow", true);  // pedal from the countdown's GO
    }
    d.when("the level complete panel",
           [](Runtime& rt) { return panelUp(rt, &Game_Dialogues::LevelComplete); }, 60 * 60)
        .key("UpArrow", false)
        .press("Return")  // Next
        .when("Career level 2", [](Runtime& rt) {
          return rt.scenes().activeScene().name == "GamePlay" && GameManager::Instance().CurrentLevel == 2 &&
                 rt.Find("Level_2") != nullptr;
        }, 900)
        .act("note the level", [&](Runtime&, SDL_Window*) { levelAtEnd = GameManager::Instance().CurrentLevel; });
    WindowHooks hooks = d.hooks();
    hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
    ASSERT_EQ(runWindow(o, hooks), 0);
    EXPECT_TRUE(d.finished()) << d.error();
    EXPECT_EQ(levelAtEnd, 2);

    // The ride was kept as its inputs, and ridden again headless it ends where it ended.
    ProgramOptions again;
    again.headless = true;
    again.replay = replayFileOf(dir, 1, 1).string();
    std::ostringstream out;
    const ReplayResult r = replayRide(again, out);
    EXPECT_EQ(r.exitCode, 0) << r.error << "\n" << out.str();
    EXPECT_TRUE(r.endsAsRecorded) << out.str();
    EXPECT_NE(r.outcome.find("completed Career level 1"), std::string::npos) << r.outcome;
    fs::remove_all(dir);
  });
}

// Real key events: Tab four times from PLAY reaches Help and Enter opens it; Shift+Tab three
// times steps back to FREE COINS. (Without Tab the Enter would press PLAY.)
TEST(KeyboardPlayThrough, TabStepsThroughTheMainMenu) {
  test::withOffscreenDriver([] {
    const fs::path dir = fs::temp_directory_path() / ("crankset-tab-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ProgramOptions o;
    o.dataDir = dir.string();
    o.scene = "MainMenu";
    auto shown = [](const char* name) {
      return [name](Runtime& rt) {
        GameObject* p = rt.Find(name);
        return p && p->activeInHierarchy();
      };
    };
    test::WindowDriver d;
    d.when("the main menu", d.sceneIs("MainMenu"), 300).wait(10);
    for (int i = 0; i < 4; ++i) d.press("Tab");
    d.press("Return")
        .when("the help", shown("HelpScreen"), 60)
        .press("Return")  // "Got it"
        .wait(5)
        .key("LeftShift", true);
    for (int i = 0; i < 3; ++i) d.press("Tab");
    d.key("LeftShift", false).press("Return").when("the free coins", shown("FreeCoinsPanel"), 60);
    WindowHooks hooks = d.hooks();
    hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
    ASSERT_EQ(runWindow(o, hooks), 0);
    EXPECT_TRUE(d.finished()) << d.error();
    fs::remove_all(dir);
  });
}

// How yellow a canvas rectangle of a screenshot is on average (red minus blue, 0..255).
float yellowness(const fs::path& file, const CanvasRect& r) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  // An unreadable file gives -1, as does a rectangle too small to leave any pixels after the inset
  // below.
  if (!data) return -1.0f;
  const CanvasFit fit = CanvasFit::forWindow(static_cast<float>(w), static_cast<float>(h));
  // Widget rectangles are in canvas units, so both corners are converted to pixels for the size of
  // this screenshot.
  const Vec2 a = fit.toScreen({r.x, r.y}), b = fit.toScreen({r.x + r.w, r.y + r.h});
  double sum = 0;
  int n = 0;
  // Four pixels are left out along each side, which keeps the button's edge and what lies behind
  // it out of the average.
  for (int y = static_cast<int>(a.y) + 4; y < static_cast<int>(b.y) - 4 && y < h; ++y)
    for (int x = static_cast<int>(a.x) + 4; x < static_cast<int>(b.x) - 4 && x < w; ++x, ++n) {
      const unsigned char* p = &data[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3];
      // Grey gives 0 whatever its brightness, while a yellow such as 250, 200, 30 gives 220.
      sum += static_cast<double>(p[0]) - static_cast<double>(p[2]);
    }
  stbi_image_free(data);
  return n ? static_cast<float>(sum / n) : -1.0f;
}

// The yellow stunt buttons of the touch controls: shown at first, gone after a key, back
// after a finger touches the screen (away from any button).
TEST(KeyboardPlayThrough, TouchButtonsHideAfterAKeyAndComeBackOnATouch) {
  test::withOffscreenDriver([] {
    const fs::path dir = fs::temp_directory_path() / ("crankset-hide-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ProgramOptions o;
    o.dataDir = dir.string();
    o.scene = "GamePlay";
    CanvasRect flip;
    test::WindowDriver d;
    d.when("the ride", d.sceneIs("GamePlay"), 300)
        .clickIfShown("OK", 120)  // the three riding tips before the ride
        .clickIfShown("OK", 30)
        .clickIfShown("OK", 30)
        .act("to the kicker's run-up, where the stunt buttons show", [](Runtime& rt, SDL_Window*) {
          if (auto* manager = rt.FindObjectOfType<GamePlayManager>())
            if (GameObject* bike = manager->PlayerBike()) bike->transform().setPosition({0.0f, 0.5f, 45.0f});
        })
        .wait(300)  // the countdown shows the controls
        .act("find the flip button", [&](Runtime& rt, SDL_Window*) {
          for (const WidgetItem& it : CanvasLayout::collect(rt))
            if (it.object->name() == "TouchFlip") flip = it.rect;
        })
        .screenshot((dir / "touch.png").string())
        .press("Tab")
        .wait(2)
        .screenshot((dir / "keys.png").string())
        .act("a finger on the view", [](Runtime&, SDL_Window* w) {
          WindowEvents::finger(w, 7, {640, 470}, true);
          WindowEvents::finger(w, 7, {640, 470}, false);
        })
        .wait(2)
        .screenshot((dir / "touched.png").string());
    WindowHooks hooks = d.hooks();
    hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
    ASSERT_EQ(runWindow(o, hooks), 0);
    ASSERT_TRUE(d.finished()) << d.error();
    ASSERT_GT(flip.w, 0.0f);
    const float shown = yellowness(dir / "touch.png", flip);
    const float hidden = yellowness(dir / "keys.png", flip);
    const float back = yellowness(dir / "touched.png", flip);
    EXPECT_GT(shown - hidden, 40.0f) << shown << " vs " << hidden;
    EXPECT_GT(back - hidden, 40.0f) << back << " vs " << hidden;
    fs::remove_all(dir);
  });
}

}  // namespace
}  // namespace crank::app
