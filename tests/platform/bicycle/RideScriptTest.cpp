#include <gtest/gtest.h>

#include <cstdio>

#include "BikeRide.h"
#include "platform/engine/Time.h"

namespace crank::test {
namespace {

// The whole ride on the test track, the way a player rides it: pedal, jump the ramp, land,
// brake, back up, pedal into the wall, lie there, and get put back on the wheels. The record's
// restart flags are rewritten every frame as the game's input bridge does. Prints the bike's
// speed and pose once a second.
TEST(RideScript, PedalJumpLandBrakeReverseCrashAndRestart) {
  BikeRide r({}, /*withBridge=*/true);
  enum class Phase { Pedal, Brake, Reverse, ToTheWall, Down, Done } phase = Phase::Pedal;
  float longestAir = 0.0f, phaseStart = 0.0f, reverseFrom = 0.0f, crashedAt = -1.0f;
  bool landedUpright = false;
  int nextPrint = 0;
  auto enter = [&](Phase p) {
    phase = p;
    phaseStart = Time::time();
  };
  while (phase != Phase::Done && Time::time() < 40.0f) {
    const float t = Time::time() - phaseStart;
    BicycleModel& m = r.model();
    switch (phase) {
      case Phase::Pedal:
        r.hub->Vertical = 1.0f / 1.112f;
        longestAir = std::max(longestAir, m.airTime());
        if (r.position().z > TestTrack::kGapEnd + 12.0f) {
          landedUpright = m.isGrounded() && r.tilt() < 10.0f && !m.crashed;
          enter(Phase::Brake);
        }
        break;
      case Phase::Brake:
        r.hub->Vertical = -1.0f;
        if (m.bikeSpeed < 1.0f && m.isReverseOn) {
          reverseFrom = r.position().z;
          enter(Phase::Reverse);
        }
        break;
      case Phase::Reverse:
        r.hub->Vertical = -1.0f;
        if (t > 2.0f) enter(Phase::ToTheWall);
        break;
      case Phase::ToTheWall:
        r.hub->Vertical = 1.0f / 1.112f;
        if (m.crashed) {
          crashedAt = Time::time();
          r.hub->Vertical = 0.0f;
          enter(Phase::Down);
        }
        break;
      case Phase::Down:
        if (!m.crashed) enter(Phase::Done);
        break;
      case Phase::Done: break;
    }
    if (Time::time() >= nextPrint) {
      std::printf("ride %s\n", r.describe().c_str());
      ++nextPrint;
    }
    if (phase == Phase::Reverse && Time::time() - phaseStart > 1.9f) {
      EXPECT_LT(r.position().z, reverseFrom - 1.0f) << "backed up";
    }
    r.world.frames(1);
  }
  std::printf("ride %s (restarted)\n", r.describe().c_str());
  EXPECT_GT(longestAir, 0.5f) << "airtime off the ramp";
  EXPECT_TRUE(landedUpright);
  ASSERT_EQ(phase, Phase::Done);
  EXPECT_NEAR(Time::time() - crashedAt, r.model().crashTime, 0.3f) << "restarted after the crash time";
  EXPECT_EQ(r.model().restartCount(), 1);
  EXPECT_LT(r.tilt(), 2.0f);
  r.seconds(1.5);
  EXPECT_TRUE(r.model().isGrounded());
  EXPECT_FALSE(r.model().crashed);
}

}  // namespace
}  // namespace crank::test
