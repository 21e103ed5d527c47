// A kept ride watched in the window: it plays to its outcome with the recorded inputs alone
// (keys the viewer presses do not steer it, the side and free cameras do not disturb it) and
// ends where the ride ended.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "DriverLeaks.h"
#include "WindowDriver.h"
#include "XvfbRerun.h"
#include "app/headless/Autoplay.h"
#include "app/replay/RideStart.h"
#include "app/window/WindowProgram.h"
#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

TEST(WatchReplay, TheBotsMegaRampRidePlaysInTheWindowToWhereItEnded) {
  test::withOffscreenDriver([] {
    const fs::path dir =
        fs::temp_directory_path() / ("crankset-watch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const char* root = std::getenv("CRANKSET_SOURCE_DIR");
    ProgramOptions ride;
    ride.headless = true;
    ride.autoplay = true;
    ride.dataDir = dir.string();
    ride.assetsDir = (fs::path(root ? root : ".") / "assets").string();
    ride.mode = 2;
    ride.level = 1;
    std::ostringstream rideLog;
    const AutoplayResult bot = rideWithBot(ride, rideLog);
    ASSERT_EQ(bot.exitCode, 0) << bot.outcome;

    ProgramOptions o;
    o.replay = replayFileOf(dir, 2, 1).string();
    o.assetsDir = ride.assetsDir;
    BikePose watched{};
    test::WindowDriver d;
    const char* shots = std::getenv("CRANKSET_SHOTS");  // set it to look at the cameras
    d.wait(120)
        .key("LeftArrow", true)  // the viewer's keys go nowhere
        .wait(60)
        .key("LeftArrow", false)
        .press("C")  // the side camera
        .wait(200);
    if (shots) d.screenshot((fs::path(shots) / "replay-side-camera.png").string());
    d.press("C")  // the free camera, turned round the bike
        .key("RightArrow", true)
        .wait(90)
        .key("RightArrow", false);
    if (shots) d.screenshot((fs::path(shots) / "replay-free-camera.png").string());
    d.press("C")  // back to the ride's own camera
        .when(
            "the complete panel",
            [](Runtime& rt) {
              auto* gc = rt.FindObjectOfType<KVT_GameController>();
              return gc && rideEndOf(*gc) == RideEnd::Completed;
            },
            60 * 60)
        .act("where the bike is", [&](Runtime& rt, SDL_Window*) { watched = bikePoseOf(rt); });
    WindowHooks hooks = d.hooks();
    hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
    ASSERT_EQ(runWindow(o, hooks), 0);
    EXPECT_TRUE(d.finished()) << d.error();
    for (size_t i = 0; i < watched.size(); ++i)
      EXPECT_EQ(watched[i], bot.finalPose[i]) << "pose component " << i;
    fs::remove_all(dir);
  });
}

}  // namespace
}  // namespace crank::app
