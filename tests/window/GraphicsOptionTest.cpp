#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "DriverLeaks.h"
#include "XvfbRerun.h"
#include "app/window/RenderStats.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "platform/engine/Runtime.h"
#include "platform/render/GraphicsQuality.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// --graphics picks the renderer's level for one run (benchmarks, screenshots) and leaves the
// player's saved setting alone.
TEST(GraphicsOption, ChoosesTheLevelForTheRunOnly) {
  test::withOffscreenDriver([] {
    struct Case {
      const char* option;
      bool high;
    };
    for (const Case c : {Case{"low", false}, Case{"high", true}}) {
      const fs::path dir = fs::temp_directory_path() / ("crankset-graphics-" + std::to_string(::getpid()));
      fs::create_directories(dir);
      auto& gm = GameManager::Instance();
      gm.resetForTests();
      gm.CurrentMode = 1;
      gm.CurrentLevel = 1;
      ProgramOptions o;
      o.dataDir = dir.string();
      o.scene = "GamePlay";
      o.graphics = c.option;
      std::optional<bool> drewHigh;
      WindowHooks hooks;
      hooks.fixedDelta = 1.0f / 60.0f;
      hooks.started = [](Runtime&, SDL_Window*) {
        test::pinGraphicsDrivers();
        GraphicsQuality::set(GraphicsLevel::High);
      };
      hooks.beforeFrame = [](Runtime&, SDL_Window*, long long frame) { return frame < 90; };
      hooks.afterDraw = [&](Runtime& rt, SDL_Window*, long long frame) {
        if (frame == 80) drewHigh = rt.service<RenderStats>().highQuality;
      };
      ASSERT_EQ(runWindow(o, hooks), 0);
      ASSERT_TRUE(drewHigh.has_value());
      EXPECT_EQ(*drewHigh, c.high) << c.option;
      EXPECT_EQ(GraphicsQuality::current(), GraphicsLevel::High) << "the saved setting stays";
      fs::remove_all(dir);
    }
  });
}

}  // namespace
}  // namespace crank::app
