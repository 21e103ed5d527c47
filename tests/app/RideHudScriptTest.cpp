// The riding HUD as a player meets it, through the program's script driver: a tip that waits
// for OK costs no time, and the failed panel says what ended the ride.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct RideHudScript : ::testing::Test {
  test::TestWorld world;
  void SetUp() override {
    if (!fs::exists(test::programPath())) GTEST_SKIP() << "the crankset program is not built";
  }
  test::ProgramRun ride(int level, const std::string& script) {
    return test::runProgram(world.dataDir(), "--scene GamePlay --mode 1 --level " + std::to_string(level), script);
  }
  // Every `state` line the run printed, in order.
  static std::vector<json> states(const test::ProgramRun& r) {
    std::vector<json> out;
    for (const std::string& line : r.lines)
      if (!line.empty() && line.front() == '{') out.push_back(json::parse(line, nullptr, false));
    return out;
  }
  static bool shows(const json& state, const char* panel) {
    for (const auto& p : state["level"]["panels"])
      if (p == panel) return true;
    return false;
  }
};

// Career 1 opens on its riding tips. Left alone on the first for longer than the level's two
// minutes, the ride is still there to be had; OK on the tips starts the countdown and the clock.
TEST_F(RideHudScript, TheClockAndTheCountdownWaitWhileATipWaitsForOk) {
  const test::ProgramRun r = ride(1,
                                  "wait 150\nstate\n"
                                  "call GameTutorial.ShowInstruction 1\nstate\n"
                                  "call GameTutorial.ShowInstruction 2\ncall GameTutorial.ShowInstruction 3\n"
                                  "wait 6.05\nstate\n");
  ASSERT_EQ(r.exitCode, 0);
  const auto s = states(r);
  ASSERT_EQ(s.size(), 3u);
  const json& waiting = s[0]["level"];
  EXPECT_TRUE(waiting["tipWaitingForOk"]);
  EXPECT_EQ(waiting["outcome"], "running");
  EXPECT_EQ(waiting["LevelTime"], 120.0);
  EXPECT_EQ(waiting["timerText"], "02:00");
  EXPECT_FALSE(waiting["countdownStarted"]);
  EXPECT_FALSE(shows(s[0], "LevelFailed"));

  // Before the ride the next tip follows at once; the clock still waits for it.
  EXPECT_TRUE(s[1]["level"]["tipWaitingForOk"]);
  EXPECT_EQ(s[1]["level"]["LevelTime"], 120.0);

  const json& riding = s[2]["level"];
  EXPECT_FALSE(riding["tipWaitingForOk"]);
  EXPECT_TRUE(riding["countdownStarted"]);
  EXPECT_GE(riding["LevelTime"], 113.0) << "one step a second from the last OK";
  EXPECT_LE(riding["LevelTime"], 114.0);
  EXPECT_EQ(riding["ObjectivesLeft"], 1) << "the tips' objective is done three seconds after the last";
}

// Leaving the ride while a tip waits (a retry reloads the scene) leaves the clock to the next
// scene's controller: nothing reaches for the one that is going.
TEST_F(RideHudScript, ARetryWhileATipWaitsLeavesNoClockBehind) {
  const test::ProgramRun r = ride(1, "wait 1\ncall KVT_GameController.retry_level\nwait 2\nstate\n");
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.logHas("no level controller")) << r.log;
  EXPECT_TRUE(r.lastState["level"]["tipWaitingForOk"]) << "the reloaded ride opens on its tips again";
}

// The failed panel names the cause. After the clock ran out it offers more time from the last
// checkpoint (under Retry, never instead of it); after the third fall there is nothing to carry
// on from.
TEST_F(RideHudScript, TheFailedPanelNamesTheCauseAndOffersWhatFitsIt) {
  // Each return to the checkpoint spends one of the three tries, as a fall does.
  const std::string falls = "call GamePlayManager.Revive\ncall GamePlayManager.Revive\ncall GamePlayManager.Revive\n";
  struct Case {
    const char* what;
    std::string script;
    const char* reason;
    bool moreTime;
  } cases[] = {
      {"the clock", "wait 300\nstate\n", "The clock ran out", true},
      {"the falls", "wait 5\n" + falls + "wait 3\nstate\n", "Too many falls: the third one ends the ride", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ProgramRun r = ride(7, c.script);  // Career 7: a timed level without tips
    ASSERT_EQ(r.exitCode, 0);
    const json& level = r.lastState["level"];
    EXPECT_EQ(level["outcome"], "lost");
    EXPECT_TRUE(shows(r.lastState, "LevelFailed"));
    EXPECT_EQ(level["reason"], c.reason);
    EXPECT_EQ(shows(r.lastState, "ReviveLevel"), c.moreTime);
  }
}

}  // namespace
}  // namespace crank
