// Stunts and recoveries through real rides on the shipped levels: the gameplay scene as a
// player gets it, the keys as a keyboard sends them, gravity, balance and the track all on.

#include <gtest/gtest.h>

#include "levels/StuntRide.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "riding/TriggerManager.h"
#include "riding/bikeCollisionCheck.h"

namespace crank {
namespace {

using test::RideResult;
using test::ShippedRamp;
using test::StuntRide;

std::string rampName(const ::testing::TestParamInfo<ShippedRamp>& info) { return info.param.name; }

// ---- stunts off the ramps -----------------------------------------------------------------

class BackFlipOff : public ::testing::TestWithParam<ShippedRamp> {};

// Pressed a metre before the lip: the flip waits for the bike to leave the ramp.
TEST_P(BackFlipOff, TheRampTurnsAFullTurnNoseUpAndLands) {
  StuntRide ride(GetParam());
  ASSERT_TRUE(ride.ready());
  const RideResult r = ride.rideAndPress("N", -1.0f);
  EXPECT_TRUE(r.flew);
  EXPECT_NEAR(r.pitch, 360.0f, 30.0f) << "degrees nose-up, back over the rear wheel";
  EXPECT_NEAR(r.yaw, 0.0f, 20.0f);
  EXPECT_TRUE(r.landed) << "crashed " << r.crashed << ", upright " << r.uprightAtEnd;
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, BackFlipOff,
                         ::testing::Values(test::kMegaRamp1Kicker, test::kFreeStuntsBigKicker,
                                           test::kFreeStuntsBlueRamp, test::kCareer1Kicker),
                         rampName);

class HalfTurnOff : public ::testing::TestWithParam<ShippedRamp> {};

TEST_P(HalfTurnOff, TheRampTurnsHalfATurnAboutTheVerticalAndLands) {
  StuntRide ride(GetParam());
  ASSERT_TRUE(ride.ready());
  const RideResult r = ride.rideAndPress("M", -1.0f);
  EXPECT_TRUE(r.flew);
  EXPECT_NEAR(r.yaw, 180.0f, 30.0f);
  EXPECT_NEAR(r.pitch, 0.0f, 25.0f);
  EXPECT_TRUE(r.landed) << "crashed " << r.crashed << ", upright " << r.uprightAtEnd;
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, HalfTurnOff,
                         ::testing::Values(test::kMegaRamp1Kicker, test::kFreeStuntsBigKicker),
                         rampName);

class LateFlipOff : public ::testing::TestWithParam<ShippedRamp> {};

// Thrown with the ground a moment away, the flip cannot come round in time: on its back, down.
TEST_P(LateFlipOff, TheRampComesDownShortAndCrashes) {
  StuntRide ride(GetParam());
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  if (GetParam().runUpFrom) ride.placeAt(*GetParam().runUpFrom);
  ride.input().setAxis(keys::kVertical, 1.0f);
  ASSERT_TRUE(ride.until([&] { return ride.position().z > GetParam().lipZ && !ride.model->isGrounded() &&
                                      ride.body().velocity().y < -2.0f && ride.heightAboveGround() < 1.6f; },
                         40.0f));
  ride.input().tapKey("N");
  const RideResult r = ride.watch(4.0f);
  EXPECT_TRUE(r.crashed);
  EXPECT_GT(r.pitchAtCrash, 45.0f) << "turning nose-up when it came down";
  EXPECT_LT(r.pitchAtCrash, 300.0f) << "short of its turn";
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, LateFlipOff,
                         ::testing::Values(test::kMegaRamp1Kicker, test::kFreeStuntsBigKicker),
                         rampName);

// ---- the bike always recovers ---------------------------------------------------------------

TEST(Recovery, RHeldForASecondRestartsTheBikeOnceAndRaisesItOnce) {
  StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  const int before = ride.model->restartCount();
  const float ground = ride.position().y;
  float highest = ground;
  ride.input().setKey("R", true);
  for (int i = 0; i < 60; ++i) {
    ride.frames(1);
    highest = std::max(highest, ride.position().y);
  }
  ride.input().setKey("R", false);
  ride.seconds(1.0f);
  EXPECT_EQ(ride.model->restartCount(), before + 1);
  EXPECT_LT(highest - ground, 1.5f) << "raised once, by a metre";
  EXPECT_LT(ride.model->bikeSpeed, 5.0f) << "no fall from high up";
  EXPECT_FALSE(ride.model->crashed);
}

TEST(Recovery, ARevivedBikeRidesOnWithinASecondOfAHeadOnHazardCrash) {
  // Mega Ramp 3's first block across the track.
  StuntRide ride({"MegaRamp3Block", 2, 3, std::nullopt, 0.0f});
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  const Vec3 block(111.46f, 0.0f, 275.14f);
  const Vec3 normal(std::sin(53.7f * math::kDeg2Rad), 0.0f, std::cos(53.7f * math::kDeg2Rad));
  ride.body().setVelocity(Vec3(0.0f));
  ride.bike->transform().setPositionAndRotation(block - normal * 22.0f + Vec3(0, 0.3f, 0),
                                                math::angleAxis(53.7f, Vec3(0, 1, 0)));
  ride.seconds(0.3f);
  ride.input().setAxis(keys::kVertical, 1.0f);
  const int revives = GameManager::Instance().ReviveCount;
  float speedAtHit = 0.0f;
  ASSERT_TRUE(ride.until([&] {
    if (GameManager::Instance().ReviveCount == revives) speedAtHit = ride.model->bikeSpeed;
    return GameManager::Instance().ReviveCount > revives;
  }, 10.0f));
  EXPECT_GT(speedAtHit, 22.0f);
  auto* track = ride.bike->GetComponent<bikeCollisionCheck>();
  ASSERT_NE(track, nullptr);
  ride.seconds(0.5f);
  // Stood up at the respawn pose, rider on, controls and camera back: it pedals away.
  EXPECT_FALSE(ride.model->crashed);
  for (RiderRig* rig : ride.rt().FindObjectsOfType<RiderRig>()) EXPECT_EQ(rig->ragdoll(), nullptr);
  EXPECT_LT(glm::distance(ride.position(), track->respawnPos), 3.0f);
  const Vec3 from = ride.position();
  ride.seconds(0.5f);
  EXPECT_FALSE(ride.model->crashed);
  EXPECT_GT(ride.model->bikeSpeed, 3.0f) << "riding on";
  EXPECT_GT(glm::distance(ride.position(), from), 0.5f);
  EXPECT_GT((ride.bike->transform().rotation() * Vec3(0, 1, 0)).y, 0.9f);
}

// The revive button pressed in the air off Career 1's kicker: the take-off's slow motion,
// stunt view and pose all end with the revive.
TEST(Recovery, AReviveEndsSlowMotionAndTheStuntState) {
  StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  ride.input().setAxis(keys::kVertical, 1.0f);
  ASSERT_TRUE(ride.until([&] { return Time::timeScale() < 1.0f && !ride.model->isGrounded(); }, 20.0f))
      << "left the kicker's lip";
  ride.frames(3);
  ASSERT_TRUE(ride.pedals->stuntIsOn);
  ride.input().setAxis(keys::kVertical, 0.0f);
  ride.rt().FindObjectOfType<GamePlayManager>()->Revive();
  ride.frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  EXPECT_FALSE(ride.bike->GetComponent<bikeCollisionCheck>()->valueAssign);
  for (Camera* cam : ride.rt().FindObjectsOfType<Camera>()) {
    if (cam->gameObject().compareTag("MainCamera")) {
      EXPECT_TRUE(cam->isActiveAndEnabled());
    }
  }
}

// A ramp's stunt state ends by landing and riding on, even where the rider never reaches the
// pose zone's end; a bike down on its side after it is crashed, not excused.
TEST(Recovery, LandingEndsARampsStuntStateWithoutItsPoseZone) {
  StuntRide ride(test::kFreeStuntsBigKicker);
  ASSERT_TRUE(ride.ready());
  ride.waitForGo();
  ride.placeAt(*test::kFreeStuntsBigKicker.runUpFrom);
  ride.input().setAxis(keys::kVertical, 1.0f);
  ASSERT_TRUE(ride.until([&] { return ride.pedals->stuntIsOn; }, 20.0f)) << "took off";
  ASSERT_TRUE(ride.until([&] { return !ride.model->isGrounded(); }, 3.0f));
  ASSERT_TRUE(ride.until([&] { return ride.model->front.grounded && ride.model->rear.grounded; }, 5.0f));
  ride.input().setAxis(keys::kVertical, 0.0f);
  ride.input().setAxis(keys::kHorizontal, -1.0f);  // off to the side, away from the pose zone
  ride.seconds(1.0f);
  EXPECT_LT(ride.position().z, 87.0f + 26.0f) << "short of the pose zone's end";
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  EXPECT_FALSE(ride.bike->GetComponent<bikeCollisionCheck>()->valueAssign);
}

// ---- before GO ----------------------------------------------------------------------------

TEST(BeforeGo, NoKeyControllerAxisOrScriptCallMovesTheBike) {
  StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  auto flat = [&] { return Vec3(ride.position().x, 0.0f, ride.position().z); };
  const Vec3 start = flat();
  // Everything a keyboard, a controller or a script sends, from the first frame of the count.
  ride.input().setAxis(keys::kVertical, 1.0f);
  ride.input().setAxis(keys::kHorizontal, 0.5f);
  ride.input().setKey("F", true);
  ride.input().setKey("R", true);
  for (int i = 0; i < 10; ++i) {
    ride.input().tapKey("N");
    ride.input().tapKey(keys::kSpace);
    ride.pedals->StuntBunnyHope();
    ride.seconds(0.35f);
  }
  EXPECT_LT(glm::distance(flat(), start), 0.3f);
  EXPECT_LT(ride.model->bikeSpeed, 1.0f);
  EXPECT_EQ(ride.model->restartCount(), 0);
  // After GO the same keys ride.
  ride.input().setKey("R", false);
  ride.input().setKey("F", false);
  ride.input().setAxis(keys::kHorizontal, 0.0f);
  ride.seconds(2.0f);
  EXPECT_GT(ride.model->bikeSpeed, 10.0f);
}

}  // namespace
}  // namespace crank
