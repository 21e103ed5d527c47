// Screenshots of the world for the docs, not a check:
//   CRANKSET_SHOTS=/tmp/world xvfb-run -a -s "-screen 0 1920x1080x24" window_tests --gtest_also_run_disabled_tests --gtest_filter='*WorldShots*'
// CRANKSET_SHOTS_ONLY=career1 limits the run to names starting so; CRANKSET_SHOTS_SIZE=WxH.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderedScene.h"
#include "WindowDriver.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// Rides each level under each sky in a window run of its own: 4 * 3 = 12 pictures unless the name
// filter narrows them.
TEST(WorldShots, DISABLED_EveryLookOfTheShowcaseLevels) {
  const char* out = std::getenv("CRANKSET_SHOTS");
  if (!out) GTEST_SKIP() << "set CRANKSET_SHOTS to a folder";
  const std::string only = std::getenv("CRANKSET_SHOTS_ONLY") ? std::getenv("CRANKSET_SHOTS_ONLY") : "";
  int width = 1280, height = 720;
  if (const char* size = std::getenv("CRANKSET_SHOTS_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
  fs::create_directories(out);
  struct Level {
    const char* name;
    int mode, level, frames;
  };
  // The last number is how long the pedal is held before the shot: 330 frames at the driver's
  // default step of 1/60 s are 5.5 seconds.
  const Level levels[] = {{"career1", 1, 1, 330}, {"career30", 1, 30, 330}, {"megaramp1", 2, 1, 330}, {"freestunts", 3, 1, 330}};
  const char* skies[] = {"day", "sunset", "night"};
  for (const Level& l : levels) {
    for (int env = 1; env <= 3; ++env) {
      const std::string name = std::string(l.name) + "-" + skies[env - 1];
      // Searching from position 0 tests for a prefix: "career1" keeps career1-day but not
      // career30-day.
      if (name.rfind(only, 0) != 0) continue;
      // The path is the same for every run of this process, so the removal at the end of the loop
      // keeps one run's data out of the next.
      const fs::path dir = fs::temp_directory_path() / ("crankset-shots-" + std::to_string(::getpid()));
      fs::create_directories(dir);
      ProgramOptions o;
      o.mode = l.mode;
      o.level = l.level;
      o.dataDir = dir.string();
      o.scene = "GamePlay";
      o.width = width;
      o.height = height;
      // Each run needs a new driver, because a played one stays at the end of its steps.
      test::WindowDriver d;
      d.wait(60);
      // A tip that does not come costs 55 frames, so a level without tips starts pedalling 6 * 55
      // = 330 frames after the first wait.
      for (int tip = 0; tip < 6; ++tip) d.clickIfShown("OK", 40);  // the first level's riding tips
      d
          .act("pedal", [](Runtime& rt, SDL_Window*) { Input::of(rt).setAxis("Vertical", 1.0f); })
          .wait(l.frames)
          .screenshot((fs::path(out) / (name + ".png")).string())
          .wait(2);
      WindowHooks hooks = d.hooks();
      // The GameManager instance is shared by the runs, so the sky is set anew for each one.
      hooks.prepare = [env](Runtime&) {
        GameManager::Instance().current_env = env;
        GameManager::Instance().CurrentPlayer = 0;
      };
      // Expectations rather than assertions, so that one failed run does not keep the remaining
      // pictures from being taken.
      EXPECT_EQ(runWindow(o, hooks), 0) << name;
      EXPECT_TRUE(d.finished()) << name << ": " << d.error();
      fs::remove_all(dir);
    }
  }
}

// Lays the materials out side by side in one small built scene and renders it once per sky,
// without loading a level.
TEST(WorldShots, DISABLED_EverySurface) {
  const char* out = std::getenv("CRANKSET_SHOTS");
  if (!out) GTEST_SKIP() << "set CRANKSET_SHOTS to a folder";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const char* skies[] = {"Day", "Sunset", "Night"};
  for (const char* sky : skies) {
    const auto frame = test::renderScene(
        [&](Runtime& rt) {
          rt.CreateObject("Sky").AddComponent<Skybox>().material = sky;
          auto& cam = rt.CreateObject("Main Camera");
          cam.transform().setPosition({0, 3.2f, -6});
          cam.transform().setRotation(math::fromEuler({18, 0, 0}));
          cam.AddComponent<Camera>();
          // Positions are centres, so a piece stands on the ground when its y is half its height:
          // the wedge, 1.2 high, sits at 0.6.
          auto add = [&](const Vec3& at, const Vec3& size, const char* material, MeshShape shape = MeshShape::Box) {
            auto& o = rt.CreateObject(material);
            o.transform().setPosition(at);
            auto& r = o.AddComponent<MeshRenderer>();
            r.shape = shape;
            r.size = size;
            r.material = material;
          };
          add({0, -0.5f, 40}, {400, 1, 400}, "grass");
          // The grass ends at -0.5 + 0.5 = 0 and the road at 0.04; that small rise keeps the two
          // surfaces from flickering through each other.
          add({0, 0.02f, 20}, {8, 0.04f, 60}, "asphalt");
          add({-6.5f, 0.6f, 6}, {3, 1.2f, 4}, "planks", MeshShape::Wedge);
          const char* names[] = {"dirt", "concrete", "metal", "water", "sand", "rock", "snow", "brick", "bark", "leaves", "chevrons", "stripes", "glow"};
          // The limit must match the length of names. The cubes run from x = -7.2 to -7.2 + 12 *
          // 1.2 = 7.2, and odd ones stand 1.5 further along z, which staggers them in two rows.
          for (int i = 0; i < 13; ++i)
            add({-7.2f + static_cast<float>(i) * 1.2f, 0.5f, 2.5f + (i % 2) * 1.5f}, {1, 1, 1}, names[i]);
          // Water appears a second time as a flat slab, since a cube shows little of it as a pool.
          add({6.5f, 0.05f, 7}, {4, 0.1f, 4}, "water");
        },
        GraphicsLevel::High, 3, 1280, 720);
    ASSERT_TRUE(frame.ok);
    frame.save((fs::path(out) / (std::string("surfaces-") + sky + ".png")).string());
  }
  // The hint holds for the whole process, so it is cleared for tests that run later.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace crank::app
