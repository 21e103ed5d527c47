/*
 * Runs the same short ride once with the low and once with the high option while High is the saved
 * setting. The level really drawn is read from the renderer's statistics during the run, and the
 * saved one from a fresh Runtime afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CareerOneInWindow.h"
#include "DriverLeaks.h"
#include "XvfbRerun.h"
#include "app/window/WindowProgram.h"
#include "app/window/render/RenderStats.h"
#include "platform/engine/DataDir.h"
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
      ProgramOptions o = test::careerOneInWindow("graphics");
      o.graphics = c.option;
      // Stays empty if frame 80 is never drawn, which tells a run that drew nothing from one that
      // drew at the low level.
      std::optional<bool> drewHigh;
      WindowHooks hooks;
      hooks.prepare = test::rideTheFirstBike;
      hooks.fixedDelta = 1.0f / 60.0f;
      hooks.started = [](Runtime&, SDL_Window*) {
        test::pinGraphicsDrivers();
        // Saving High makes the low case the telling one: there the option and the saved setting
        // disagree, and the option must win.
        GraphicsQuality::set(GraphicsLevel::High);
      };
      hooks.beforeFrame = [](Runtime&, SDL_Window*, long long frame) { return frame < 90; };
      hooks.afterDraw = [&](Runtime& rt, SDL_Window*, long long frame) {
        if (frame == 80) drewHigh = rt.service<RenderStats>().highQuality;
      };
      ASSERT_EQ(runWindow(o, hooks), 0);
      ASSERT_TRUE(drewHigh.has_value());
      EXPECT_EQ(*drewHigh, c.high) << c.option;
      Runtime nextStart;
      // Pointing the new Runtime at the same folder makes it read the setting as the next start
      // would.
      DataDir::set(o.dataDir);
      EXPECT_EQ(GraphicsQuality::current(), GraphicsLevel::High) << "the saved setting stays";
      fs::remove_all(o.dataDir);
    }
  });
}

}  // namespace
}  // namespace crank::app
