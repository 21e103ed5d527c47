#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "DriverLeaks.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

test::WindowDriver::Condition tipUp(int number) {
  return [number](Runtime& rt) {
    auto* t = rt.FindObjectOfType<GameTutorial>();
    return t && t->messageUp() && t->nextToDismiss() == number;
  };
}

bool panelUp(Runtime& rt, ObjectRef Game_Dialogues::*panel) {
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  GameObject* p = gc ? (gc->Game_Elements.*panel).get() : nullptr;
  return p && p->activeInHierarchy();
}

// Without the mouse: Enter on the main menu's PLAY, Enter on CAREER, Right to level 1 and
// Enter, Enter on RIDE; in the ride Enter for each tip while Up pedals straight to the gate;
// Enter on the complete panel's Next starts Career level 2.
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
        .press("Return")  // CAREER
        .press("RightArrow")
        .press("Return")  // level 1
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
    fs::remove_all(dir);
  });
}

}  // namespace
}  // namespace crank::app
