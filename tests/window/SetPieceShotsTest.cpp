// Screenshots of the Career's set pieces from the follow camera, for the docs, not a check:
//   CRANKSET_SHOTS=shots xvfb-run -a -s "-screen 0 1280x720x24" window_tests --gtest_also_run_disabled_tests --gtest_filter='*SetPieceShots*'
// The riding bot rides each level from a point before its set piece, as it rides every level.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowDriver.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "riding/GamePlayManager.h"
#include "app/bot/RidingBot.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

TEST(SetPieceShots, DISABLED_WallRideAndRollers) {
  const char* out = std::getenv("CRANKSET_SHOTS");
  if (!out) GTEST_SKIP() << "set CRANKSET_SHOTS to a folder";
  fs::create_directories(out);
  struct Shot {
    const char* name;
    int level;
    Vec3 from;      // where the bike is put, facing along `heading` degrees
    float heading;
    int frames;     // of riding before the shot
  };
  const Shot shots[] = {{"wall-ride", 12, Vec3(-70.0f, 0.3f, 73.0f), 274.0f, 110},
                        {"rollers", 5, Vec3(118.0f, 0.3f, 207.5f), 65.8f, 40}};
  const char* source = std::getenv("CRANKSET_SOURCE_DIR");
  const fs::path assets = (source ? fs::path(source) : fs::current_path()) / "assets";
  const auto library = LevelFileCache::load(assets / "levels");
  for (const Shot& s : shots) {
    const fs::path dir = fs::temp_directory_path() / ("crankset-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ProgramOptions o;
    o.dataDir = dir.string();
    o.assetsDir = assets.string();
    o.scene = "GamePlay";  // the window takes the level from the options
    o.mode = 1;
    o.level = s.level;
    o.width = 1280;
    o.height = 720;
    const LevelDefinition* def = library->find(s.level);
    ASSERT_NE(def, nullptr);
    test::WindowDriver d;
    d.wait(60);
    for (int tip = 0; tip < 6; ++tip) d.clickIfShown("OK", 40);
    d.wait(260)  // the countdown
        .act("put the bike before the set piece and the bot on it",
             [&](Runtime& rt, SDL_Window*) {
               GameObject* bike = rt.FindObjectOfType<GamePlayManager>()->PlayerBike();
               bike->transform().setPositionAndRotation(s.from, math::angleAxis(s.heading, Vec3(0, 1, 0)));
               auto* body = bike->GetComponent<BicycleModel>()->body();
               body->setAngularVelocity(Vec3(0.0f));
               body->setVelocity(math::angleAxis(s.heading, Vec3(0, 1, 0)) * Vec3(0, 0, 9.0f));
               auto& bot = rt.CreateObject("RidingBot").AddComponent<RidingBot>();
               bot.route = def->route;
             })
        .wait(s.frames)
        .screenshot((fs::path(out) / (std::string(s.name) + ".png")).string())
        .wait(2);
    WindowHooks hooks = d.hooks();
    hooks.prepare = [](Runtime&) { GameManager::Instance().CurrentPlayer = 0; };
    EXPECT_EQ(runWindow(o, hooks), 0) << s.name;
    EXPECT_TRUE(d.finished()) << s.name << ": " << d.error();
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace crank::app
