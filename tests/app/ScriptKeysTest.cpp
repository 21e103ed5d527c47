// A script's keys are the player's keys: through the headless program, Enter takes Career 1's
// tips, Up pedals, Left steers, Escape pauses, exactly as the same keys do in the window.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct ScriptKeys : ::testing::Test {
  test::TestWorld world;
  void SetUp() override {
    if (!fs::exists(test::programPath())) GTEST_SKIP() << "the crankset program is not built";
  }
  std::vector<json> states(const std::string& script) {
    const test::ProgramRun r =
        test::runProgram(world.dataDir(), "--scene GamePlay --mode 1 --level 1", script);
    EXPECT_EQ(r.exitCode, 0);
    return test::statesOf(r);
  }
  static float heading(const json& s) { return s["bike"]["rotation"][1].get<float>(); }
  static float along(const json& a, const json& b) {  // ground distance from a to b
    const auto& p = a["bike"]["position"];
    const auto& q = b["bike"]["position"];
    return std::hypot(q[0].get<float>() - p[0].get<float>(), q[2].get<float>() - p[2].get<float>());
  }
};

// Enter on each of the three tips, the countdown, then Up held rides away; Left held then
// turns the bike; let go, the pedalling stops with the key.
TEST_F(ScriptKeys, EnterTakesTheTipsUpPedalsAndLeftSteers) {
  const auto s = states(
      "wait 1\nkey Return tap\nwait 0.3\nkey Return tap\nwait 0.3\nkey Return tap\nwait "
      "0.3\nstate\n"
      "wait 4\nstate\n"
      "key UpArrow down\nwait 4\nstate\n"
      "key LeftArrow down\nwait 1\nstate\nkey LeftArrow up\n"
      "key UpArrow up\nframes 2\nstate\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_FALSE(s[0]["level"]["tipWaitingForOk"]) << "Enter took every tip";
  EXPECT_TRUE(s[0]["level"]["countdownStarted"]);
  EXPECT_LT(s[1]["bike"]["bikeSpeed"].get<float>(), 1.0f) << "nothing held, the bike stands";

  EXPECT_GT(s[2]["controls"]["Vertical"].get<float>(), 0.5f) << "Up pedals";
  EXPECT_GT(s[2]["bike"]["bikeSpeed"].get<float>(), 15.0f);
  EXPECT_GT(along(s[1], s[2]), 10.0f) << "the bike rode forward";

  EXPECT_FLOAT_EQ(s[3]["controls"]["Horizontal"].get<float>(), -1.0f) << "Left steers";
  float turned = heading(s[3]) - heading(s[2]);
  turned = std::remainder(turned, 360.0f);
  EXPECT_LT(turned, -5.0f) << "the bike turned left";

  EXPECT_FLOAT_EQ(s[4]["controls"]["Vertical"].get<float>(), 0.0f) << "Up let go";
  EXPECT_FLOAT_EQ(s[4]["controls"]["Horizontal"].get<float>(), 0.0f);
}

// A tap is a press and a release a frame later; Escape in the ride pauses it as the window's
// key does, and the riding keys do not reach the paused bike.
TEST_F(ScriptKeys, EscapePausesTheRideAndATapLetsGo) {
  const auto s = states(
      "wait 1\nkey Return tap\nwait 0.3\nkey Return tap\nwait 0.3\nkey Return tap\nwait 4.5\n"
      "key W tap\nframes 3\nstate\n"
      "key Escape tap\nframes 3\nstate\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_FLOAT_EQ(s[0]["controls"]["Vertical"].get<float>(), 0.0f) << "a tapped W is let go";
  EXPECT_EQ(s[0]["timeScale"], 1.0);
  EXPECT_EQ(s[1]["timeScale"], 0.0) << "Escape paused the ride: " << s[1].dump();
}

}  // namespace
}  // namespace crank
