#include <gtest/gtest.h>

#include <cmath>

#include "BikeRide.h"
#include "platform/engine/Time.h"

namespace crank::test {
namespace {

// About 0.899, so the rides here do not rely on a pedal value of 1.
constexpr float kFullPedal = 1.0f / 1.112f;  // the most the input bridge gives for pedalling
const Vec3 kSideLane(-12.0f, 0.0f, -20.0f);  // flat all the way, clear of ramp, gap and wall

// One decimal, as bikeSpeed reports it: 37.04 becomes 37.0. The tests compare the two with exact
// equality, so the scaling and rounding must stay in step with the model's.
float rounded(float kmh) { return std::round(kmh * 10.0f) / 10.0f; }

struct OnFlatGround : ::testing::Test {
  BikeRide r;
  void SetUp() override {
    r.pose().setPosition(kSideLane);
    r.seconds(0.5);  // settle on the suspension
  }
};

TEST_F(OnFlatGround, FullPedalReachesASteadySpeedThatBikeSpeedReports) {
  r.ride(kFullPedal, 10.0);
  const float at10 = r.speed();
  r.ride(kFullPedal, 2.0);
  const float at12 = r.speed();
  EXPECT_GT(at12 * 3.6f, 38.0f);
  EXPECT_LT(at12 * 3.6f, r.model().topSpeed);
  // Two more seconds may change the speed by at most 0.3 km/h; dividing by 3.6 gives the limit in
  // metres per second, about 0.083.
  EXPECT_NEAR(at12, at10, 0.3f / 3.6f) << "still speeding up";
  EXPECT_EQ(r.model().bikeSpeed, rounded(at12 * 3.6f));
  EXPECT_NEAR(r.position().x, kSideLane.x, 0.5f) << "rides straight";
  EXPECT_LT(r.tilt(), 8.0f);
  EXPECT_FALSE(r.model().crashed);
}

TEST_F(OnFlatGround, BikeSpeedFollowsTheBodyAtEveryStepWhileSpeedingUp) {
  r.hub->Vertical = kFullPedal;
  // 90 frames at 60 a second cover the first 1.5 s. ASSERT stops at the first frame that differs,
  // so the failure names where the two parted.
  for (int i = 0; i < 90; ++i) {
    r.world.frames(1);
    ASSERT_EQ(r.model().bikeSpeed, rounded(r.speed() * 3.6f)) << "frame " << i;
  }
}

TEST_F(OnFlatGround, BrakingStopsTheBikeUpright) {
  r.ride(kFullPedal, 5.0);
  ASSERT_GT(r.model().bikeSpeed, 30.0f);
  const float z = r.position().z;
  // After 0.2 s of braking from over 30 km/h the bike still rolls, so the same input that means
  // reverse at a standstill must count as a brake.
  r.ride(-1.0f, 0.2);
  EXPECT_FALSE(r.model().isReverseOn) << "still rolling: a brake, not a reverse";
  r.hub->Vertical = -1.0f;
  EXPECT_TRUE(r.world.until([&] { return r.model().bikeSpeed < 1.0f; }, 3.0));
  EXPECT_LT(r.position().z - z, 25.0f);
  EXPECT_LT(r.tilt(), 10.0f);
  EXPECT_FALSE(r.model().crashed);
}

TEST_F(OnFlatGround, RearBrakeAloneStopsTheBikeToo) {
  r.ride(kFullPedal, 4.0);
  r.hub->rearBrakeOn = true;
  // Vertical is 0 here, so the rear brake flag has to do the stopping by itself.
  r.ride(0.0f, 5.0);
  EXPECT_LT(r.model().bikeSpeed, 1.0f);
  EXPECT_TRUE(r.model().isReverseOn) << "the brake held below 1 km/h switches reverse on";
}

TEST_F(OnFlatGround, HoldingTheBrakeAtStandstillBacksUpAndPedallingEndsReverse) {
  const float z = r.position().z;
  r.ride(-1.0f, 3.0);
  EXPECT_TRUE(r.model().isReverseOn);
  EXPECT_LT(r.position().z, z - 2.0f);
  // The dot product is the speed along the bike's own forward direction, with its sign. bikeSpeed
  // is a magnitude and cannot tell backwards from forwards.
  EXPECT_LT(glm::dot(r.body().velocity(), r.pose().forward()), -0.5f);
  EXPECT_LE(r.model().bikeSpeed, r.model().reverseSpeed + 0.5f);
  r.ride(kFullPedal, 0.1);
  EXPECT_FALSE(r.model().isReverseOn);
}

TEST_F(OnFlatGround, SteeringTurnsTheWayItIsPushedAndTheBikeLeansIn) {
  r.ride(kFullPedal, 1.5);
  const float before = r.heading();
  r.ride(kFullPedal, 1.5, 1.0f);
  const float afterRight = r.heading();
  EXPECT_GT(afterRight - before, 30.0f) << "steering right turns right";
  EXPECT_GT(r.model().leanAngle(), 10.0f) << "and leans right";
  r.ride(kFullPedal, 3.0, -1.0f);
  // heading() runs from -180 to 180 degrees, so these plain differences hold only while the ride
  // does not cross that wrap.
  EXPECT_LT(r.heading() - afterRight, -60.0f);
  EXPECT_LT(r.model().leanAngle(), -10.0f);
  EXPECT_FALSE(r.model().crashed);
}

TEST_F(OnFlatGround, SidewaysShiftLeansAtSpeedButTipsTheBikeOverWhenSlow) {
  r.ride(kFullPedal, 3.0);
  r.hub->HorizontalMassShift = 1.0f;
  r.ride(kFullPedal, 2.0);
  EXPECT_NEAR(r.model().leanAngle(), r.model().maxLean, 6.0f);
  EXPECT_FALSE(r.model().crashed);
  // The shift is cleared before the bike slows down, since a shift held at low speed tips it over
  // and the standstill check needs it upright.
  r.hub->HorizontalMassShift = 0.0f;
  r.hub->rearBrakeOn = true;
  r.ride(0.0f, 5.0);
  ASSERT_LT(r.model().bikeSpeed, 1.0f);
  EXPECT_FALSE(r.model().crashed) << "a bike at a standstill stays up by itself";
  r.hub->HorizontalMassShift = 1.0f;
  r.ride(0.0f, 3.0);
  EXPECT_TRUE(r.model().crashed);
}

// Nothing holds a manual but the rider: weight back lifts the front, slowly and then faster as
// the bike nears its balance point; let go in time and it comes back down.
TEST_F(OnFlatGround, WeightBackLiftsTheFrontIntoAManual) {
  r.ride(kFullPedal, 3.0);
  r.hub->VerticalMassShift = -1.0f;
  ASSERT_TRUE(r.world.until([&] { return r.pose().forward().y > std::sin(15.0f * math::kDeg2Rad); }, 2.0));
  EXPECT_FALSE(r.model().front.grounded);
  EXPECT_TRUE(r.model().rear.grounded);
  r.hub->VerticalMassShift = 0.0f;
  r.ride(kFullPedal, 1.5);
  EXPECT_TRUE(r.model().front.grounded);
  EXPECT_FALSE(r.model().crashed);
}

TEST_F(OnFlatGround, LegsPowerScalesTheDriveFromTheNextStep) {
  // Each call rides a new bike from the same place for the same time, so the power is the one
  // thing that differs.
  auto speedAfter = [](float power) {
    BikeRide ride;
    ride.pose().setPosition(kSideLane);
    ride.model().LegsPower = power;
    ride.ride(kFullPedal, 3.0);
    return ride.speed();
  };
  EXPECT_GT(speedAfter(1000.0f), speedAfter(800.0f) + 0.5f);
  EXPECT_LT(speedAfter(0.0f), 0.1f);
}

TEST(BicycleModel, RampGivesAirtimeAndTheBikeLandsUpright) {
  BikeRide r;
  float longestAir = 0.0f, highest = 0.0f;
  r.hub->Vertical = kFullPedal;
  // Ends at z 75 or after 12 s, so a bike that gets stuck fails the checks below and does not loop
  // for ever.
  while (Time::time() < 12.0f && r.position().z < 75.0f) {
    r.world.frames(1);
    longestAir = std::max(longestAir, r.model().airTime());
    // Height counts only off the ground, so rolling over the top of the ramp is not taken for a
    // jump.
    if (!r.model().isGrounded()) highest = std::max(highest, r.position().y);
  }
  EXPECT_GT(longestAir, 0.5f);
  EXPECT_GT(highest, TestTrack::kRampHeight);
  EXPECT_GT(r.position().y, -0.5f) << "cleared the gap";
  r.ride(kFullPedal, 1.0);
  EXPECT_TRUE(r.model().front.grounded && r.model().rear.grounded);
  EXPECT_LT(r.tilt(), 10.0f);
  EXPECT_FALSE(r.model().crashed);
}

TEST(BicycleModel, TheSameRideTwiceEndsInTheSamePlace) {
  auto ride = [] {
    BikeRide r;
    r.ride(kFullPedal, 6.0, 0.05f);  // over the ramp, a little off straight
    r.ride(kFullPedal, 2.0, -0.3f);
    return std::make_pair(r.position(), r.pose().rotation());
  };
  const auto a = ride(), b = ride();
  // Compared with no tolerance: the simulation must give exactly the same result for the same
  // input.
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

TEST(BicycleModel, TiltPastTheCrashAngleCrashesAndTheRestartComesAfterTheCrashTime) {
  BikeRide r;
  r.pose().setPosition(kSideLane);
  r.seconds(0.5);
  r.hub->Vertical = 0.5f;
  // A shift and reverse are left in the record on purpose, so that the neutral values checked
  // after the restart are shown to be its work.
  r.hub->HorizontalMassShift = 0.3f;
  r.hub->reverse = true;
  r.pose().setRotation(math::fromEuler(Vec3(0, 30, 85)));  // heading 30, lying on its side
  r.hub->Vertical = 0.0f;
  ASSERT_TRUE(r.world.until([&] { return r.model().crashed; }, 1.0));
  const float crashedAt = Time::time();
  ASSERT_TRUE(r.world.until([&] { return r.hub->restartBike; }, 5.0));
  EXPECT_NEAR(Time::time() - crashedAt, r.model().crashTime, 0.05f);
  const float y = r.position().y;
  const float heading = r.heading();  // it may have slid round while lying there
  r.world.frames(2);  // the next physics step does it
  EXPECT_FALSE(r.model().crashed);
  EXPECT_EQ(r.model().restartCount(), 1);
  EXPECT_NEAR(r.position().y, y + 1.0f, 0.05f);
  EXPECT_NEAR(r.heading(), heading, 0.5f);
  EXPECT_LT(r.tilt(), 1.0f);
  // At 50 steps a second, earth gravity adds about 0.2 m/s a step, so the limit leaves room for
  // two steps.
  EXPECT_LT(glm::length(r.body().velocity()), 0.45f) << "zeroed, then a step of falling";
  EXPECT_EQ(r.hub->HorizontalMassShift, 0.0f);
  EXPECT_FALSE(r.hub->reverse);
  EXPECT_FALSE(r.hub->restartBike);
  // The restart stands the bike up 1 m above where it lay, so it needs time to drop and settle.
  r.seconds(1.5);
  EXPECT_TRUE(r.model().isGrounded());
  EXPECT_FALSE(r.model().crashed);
}

// At 60 frames a second and 50 physics steps, a request made every 3 s falls on the same
// frame phase each time; the bike must not depend on the record's flag surviving a frame.
TEST(BicycleModel, RestartComesEvenWhenTheBridgeOverwritesEveryRequest) {
  BikeRide r({}, /*withBridge=*/true);
  r.pose().setPosition(kSideLane);
  r.seconds(0.5);
  struct Swallow : Component {
    controlHub* hub;
    int seen = 0;
    // LateUpdate comes after the Update in which the bridge has already rewritten the flag, so a
    // request is counted once and then wiped. A model that waited to read its own request back
    // from the record would never restart.
    void LateUpdate() override {
      if (hub->restartBike) ++seen;
      hub->restartBike = false;
    }
  };
  auto& swallow = r.bike.root->AddComponent<Swallow>();
  swallow.hub = r.hub;
  r.pose().setRotation(math::fromEuler(Vec3(0, 0, 90)));
  ASSERT_TRUE(r.world.until([&] { return r.model().crashed; }, 1.0));
  const float crashedAt = Time::time();
  ASSERT_TRUE(r.world.until([&] { return !r.model().crashed; }, 5.0));
  EXPECT_NEAR(Time::time() - crashedAt, r.model().crashTime, 0.1f);
  EXPECT_EQ(swallow.seen, 1) << "the request still shows in the record";
}

TEST(BicycleModel, FullRestartGoesBackToTheStartPose) {
  BikeRide r;
  r.pose().setPositionAndRotation(kSideLane, math::fromEuler(Vec3(0, 20, 0)));
  r.seconds(0.1);  // the model takes its start pose when it starts
  r.ride(kFullPedal, 3.0, 0.5f);
  ASSERT_GT(glm::distance(r.position(), kSideLane), 10.0f);
  r.hub->restartBike = true;
  // Both flags are set: the second turns a restart on the spot into one at the start pose, raised
  // by the same 1 m.
  r.hub->fullRestartBike = true;
  r.world.frames(2);
  EXPECT_NEAR(glm::distance(r.position(), kSideLane + Vec3(0, 1, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(r.heading(), 20.0f, 0.5f);
  EXPECT_FALSE(r.hub->fullRestartBike);
}

// A stunt frees the bike in the air, not on the ground: reared over onto its back on the
// ground it is down, stunt or not (it used to lie there, never asking for a restart).
TEST(BicycleModel, ABikeOverOnItsBackOnTheGroundIsDownStuntOrNot) {
  for (bool stunt : {true, false}) {
    BikeRide r;
    r.pose().setPosition(kSideLane);
    r.seconds(0.5);
    r.stunt->on = stunt;
    bool crashedDuringFlip = false;
    float turned = 0.0f;
    // Rear it up and over onto its back, as a back flip gone long would.
    for (int i = 0; i < 150; ++i) {
      // One second of torque pitches the nose up and over; the other 90 frames let the bike come
      // down.
      if (i < 60) r.body().AddRelativeTorque(Vec3(-2200.0f, 0, 0));
      r.world.frames(1);
      // Kept once seen, because a restart inside the 150 frames may clear the model's flag before
      // the loop ends.
      crashedDuringFlip = crashedDuringFlip || r.model().crashed;
      turned = std::max(turned, r.tilt());
    }
    // Makes sure that the bike really went over, so the crash check is not met by a smaller
    // tumble.
    EXPECT_GT(turned, 100.0f);
    EXPECT_TRUE(crashedDuringFlip) << "stunt " << stunt;
  }
}

TEST(BicycleModel, HardHitHeadOnThrowsTheRiderOff) {
  BikeRide r;
  // 35 m before the wall leaves room to gather speed, and 5.5 s is enough to arrive.
  r.pose().setPosition(Vec3(0, 0, TestTrack::kWallZ - 35.0f));
  r.ride(kFullPedal, 5.5);
  EXPECT_TRUE(r.model().crashed);
  // Still on the near side, so the bike hit the wall and did not pass through it.
  EXPECT_LT(r.position().z, TestTrack::kWallZ);
}

}  // namespace
}  // namespace crank::test
