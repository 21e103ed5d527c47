// Screenshots of the main screens at the window sizes the layout is made for. Not part of the
// suite: run it by hand to refresh the pictures of the docs, with CRANKSET_SCREENS_DIR=docs/screens
// and window_tests --gtest_also_run_disabled_tests --gtest_filter='Screens.*' (CRANKSET_SCREENS_ONLY=ride
// for one of them, CRANKSET_SCREENS_SIZES="1280x720 800x600" for other window sizes)

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DriverLeaks.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "menus/LevelStars.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// Tries every active object of that name until one has a button that accepts the press, so a
// namesake without a button, or one that refuses, does not end the search. False means nothing was
// pressed.
bool press(Runtime& rt, const std::string& name) {
  for (auto& o : rt.objects())
    if (o->name() == name && o->activeInHierarchy())
      if (auto* b = o->GetComponent<Button>(); b && b->press()) return true;
  return false;
}

bool shown(Runtime& rt, const std::string& name) {
  for (auto& o : rt.objects())
    if (o->name() == name && o->activeInHierarchy()) return true;
  return false;
}

struct Shot {
  std::string scene, file;
  std::function<void(test::WindowDriver&)> steps;
  int level = 1;  // of Career, for the rides
};

// The bike at a point of the track, rolling along it at `speed` metres a second.
void placeBike(Runtime& rt, Vec3 at, float speed) {
  auto* manager = rt.FindObjectOfType<GamePlayManager>();
  if (!manager || !manager->PlayerBike()) return;
  manager->PlayerBike()->transform().setPosition(at);
  if (Rigidbody* body = manager->playerBody()) body->setVelocity({0.0f, 0.0f, speed});
}

void shoot(const fs::path& out, int w, int h, const Shot& shot) {
  const fs::path data = fs::temp_directory_path() / ("crankset-screens-" + std::to_string(::getpid()));
  fs::remove_all(data);
  // Each shot starts as a new game (its own runtime): no progress or choice left over from the
  // shot before.
  ProgramOptions o;
  o.dataDir = data.string();
  o.scene = shot.scene;
  o.level = shot.level;
  o.width = w;
  o.height = h;
  test::WindowDriver d;
  d.when("the scene", d.sceneIs(shot.scene), 900).wait(20);
  shot.steps(d);
  d.screenshot((out / (std::to_string(w) + "x" + std::to_string(h) + "-" + shot.file + ".png")).string()).wait(2);
  WindowHooks hooks = d.hooks();
  hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
  ASSERT_EQ(runWindow(o, hooks), 0);
  EXPECT_TRUE(d.finished()) << shot.file << " at " << w << "x" << h << ": " << d.error();
  fs::remove_all(data);
}

TEST(Screens, DISABLED_WriteScreenshots) {
  const char* dir = std::getenv("CRANKSET_SCREENS_DIR");
  ASSERT_TRUE(dir) << "set CRANKSET_SCREENS_DIR";
  const char* only = std::getenv("CRANKSET_SCREENS_ONLY");  // one shot, e.g. "ride"
  const fs::path out(dir);
  fs::create_directories(out);
  auto none = [](test::WindowDriver&) {};
  auto dismissTips = [](test::WindowDriver& d) {
    // Between two tips the panel is briefly away: done once it stays away for a second.
    d.when("the tips", [](Runtime& rt) { return shown(rt, "MsgPanel"); }, 900).when("the tips dismissed", [away = 0](Runtime& rt) mutable {
      press(rt, "OkButton");
      away = shown(rt, "MsgPanel") ? 0 : away + 1;
      return away > 60;
    }, 1800);
  };
  const Shot shots[] = {
      {"MainMenu", "main-menu", none},
      {"MainMenu", "daily-claim",
       [](test::WindowDriver& d) { d.act("claim", [](Runtime& rt, SDL_Window*) { press(rt, "ClaimDaily"); }).wait(90); }},
      {"LevelSelection", "level-grid",
       [](test::WindowDriver& d) {
         // Seven Career levels done, with their stars.
         d.act("progress", [](Runtime& rt, SDL_Window*) {
            SaveData::Instance()->Level = 8;
            for (int level = 1; level <= 7; ++level) LevelStars::record(level, 1 + level % 3);
            rt.scenes().LoadScene("LevelSelection");
          }).wait(30);
       }},
      {"PlayerSelection", "bike-shop", [](test::WindowDriver& d) { d.wait(30); }},
      {"GamePlay", "ride", [&](test::WindowDriver& d) { dismissTips(d); d.wait(330); }},
      {"GamePlay", "pause",
       [&](test::WindowDriver& d) {
         dismissTips(d);
         d.wait(120).act("pause", [](Runtime& rt, SDL_Window*) { press(rt, "PauseButton"); }).wait(10);
       }},
      {"GamePlay", "complete",
       [&](test::WindowDriver& d) {
         dismissTips(d);
         d.wait(300)
             .act("finish", [](Runtime& rt, SDL_Window*) {
               for (int i = 0; i < 6; ++i) Operations::call(rt, "KVTDemo.TaskComplete", {});
             })
             .when("the complete panel", [](Runtime& rt) { return shown(rt, "LevelComplete"); }, 600)
             .wait(40);
       }},
      {"GamePlay", "ride-touch",
       [&](test::WindowDriver& d) {
         dismissTips(d);
         d.wait(280).act("to the kicker", [](Runtime& rt, SDL_Window*) { placeBike(rt, {0.0f, 0.3f, 40.0f}, 6.0f); }).wait(40);
       }},
      {"GamePlay", "gate-message",
       [](test::WindowDriver& d) {
         d.wait(280)
             .act("before the first gate",
                  [](Runtime& rt, SDL_Window*) {
                    auto* gc = rt.FindObjectOfType<KVT_GameController>();
                    const auto& goals = gc ? gc->currentLevelData().Objectives : std::vector<Objectives_Info>{};
                    if (GameObject* gate = goals.empty() ? nullptr : goals.front().FinishPoint.get())
                      placeBike(rt, gate->transform().position() + Vec3(0.0f, -1.7f, -12.0f), 9.0f);
                  })
             .when("the gate's note",
                   [](Runtime& rt) {
                     GameObject* note = rt.Find("GateNote");
                     return note && note->GetComponent<Text>()->text.rfind("Gate ", 0) == 0;
                   },
                   300)
             .wait(20);
       },
       2},
      {"GamePlay", "failed-clock",
       [](test::WindowDriver& d) {
         d.wait(280)
             .act("the clock nearly out",
                  [](Runtime& rt, SDL_Window*) {
                    if (auto* gc = rt.FindObjectOfType<KVT_GameController>()) gc->LevelTime = 2.0f;
                  })
             .when("the failed panel", [](Runtime& rt) { return shown(rt, "LevelFailed"); }, 600)
             .wait(30);
       },
       2},
  };
  std::vector<std::pair<int, int>> sizes = {
      {1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}, {1080, 2400}};
  // Other window sizes instead, e.g. "1280x720 800x600" to check a change quickly.
  if (const char* chosen = std::getenv("CRANKSET_SCREENS_SIZES")) {
    sizes.clear();
    std::istringstream words(chosen);
    for (std::string size; words >> size;) {
      int w = 0, h = 0;
      if (std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
        sizes.emplace_back(w, h);
    }
  }
  test::withOffscreenDriver([&] {
    for (auto [w, h] : sizes)
      for (const Shot& s : shots)
        if (!only || s.file == only) shoot(out, w, h, s);
  });
}

}  // namespace
}  // namespace crank::app
