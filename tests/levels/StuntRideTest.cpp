// Stunts and recoveries through real rides on the shipped levels: the gameplay scene as a
// player gets it, the keys as a keyboard sends them, gravity, balance and the track all on.

#include <gtest/gtest.h>

#include "levels/StuntRide.h"
#include "platform/bicycle/AirControl.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "riding/TrickHud.h"
#include "riding/TrickScore.h"
#include "riding/TriggerManager.h"
#include "riding/bikeCollisionCheck.h"

namespace crank {
namespace {

using test::RideResult;
using test::ShippedRamp;
using test::StuntRide;

std::string rampName(const ::testing::TestParamInfo<ShippedRamp>& info) { return info.param.name; }

// ---- stunts off the ramps -----------------------------------------------------------------

std::string landingName(BicycleModel::Landing l) {
  switch (l) {
    case BicycleModel::Landing::Clean: return "clean";
    case BicycleModel::Landing::Sketchy: return "sketchy";
    case BicycleModel::Landing::Crash: return "crash";
    case BicycleModel::Landing::None: break;
  }
  return "none";
}

// The player turns the flip: N held from before the lip and let go at a point of the turn,
// judged from the ride itself (how far the bike is off the landing line below it, and how far
// a spin that fast runs on once let go). Only a spin stopped close to the landing line lands
// clean; let go early, late or never and the bike comes down short or over.
TEST(FlipOffMegaRamp1, LandsCleanOnlyWhenStoppedWithin20DegreesOfTheLandingLine) {
  struct Row {
    const char* name;
    float turned;   // let go once the flip has turned this far (degrees nose-up)
    float stopsAt;  // and would stop this far off the line (negative: short)
    bool clean;
  };
  const Row rows[] = {
      {"early, on its back", 150.0f, -1e9f, false},
      {"short of the line", 0.0f, -50.0f, false},
      {"on the line", 0.0f, -5.0f, true},
      {"late, past the line", 0.0f, 40.0f, false},
      {"held on past the line", 450.0f, -1e9f, false},
  };
  for (const Row& row : rows) {
    StuntRide ride(test::kMegaRamp1Kicker);
    ASSERT_TRUE(ride.ready());
    const RideResult r = ride.rideHolding("N", -1.0f, [&] {
      return ride.pedals->flipTurned() >= row.turned && ride.flipWouldStopAt() >= row.stopsAt;
    });
    const bool clean = r.landed && r.landing == BicycleModel::Landing::Clean;
    EXPECT_EQ(clean, row.clean) << row.name << ": let go at " << r.pitchAtLetGo << ", stopped " << r.stopOffLine
                                << " off the line, turned " << r.pitch << ", landing " << landingName(r.landing);
    EXPECT_TRUE(r.flew) << row.name;
    // However it was let go, where the spin stopped decides.
    const float stop = std::isnan(r.stopOffLine) ? 20.0f : std::fabs(r.stopOffLine);
    EXPECT_TRUE(stop >= 18.0f || clean) << row.name << ": stopped " << r.stopOffLine;
    EXPECT_TRUE(stop <= 22.0f || !clean) << row.name << ": stopped " << r.stopOffLine;
  }
}

class BackFlipOff : public ::testing::TestWithParam<ShippedRamp> {};

// Let go on the line, the flip turns a full turn nose-up on any kicker of the game: from the
// ramp's face round to the landing's slope, one turn less the pitch between the two (off a
// steep lip onto a steep landing, well short of 360 degrees of spin).
TEST_P(BackFlipOff, TheRampLetGoOnTheLineTurnsAFullTurnAndLands) {
  StuntRide ride(GetParam());
  ASSERT_TRUE(ride.ready());
  const RideResult r = ride.rideHolding("N", -1.0f, [&] { return ride.flipWouldStopAt() >= -5.0f; });
  EXPECT_NEAR(r.pitch - (r.noseUpAtTouchdown - r.noseUpAtPress), 360.0f, 35.0f)
      << "degrees nose-up, back over the rear wheel: turned " << r.pitch << " from " << r.noseUpAtPress
      << " to " << r.noseUpAtTouchdown << " against the horizon";
  EXPECT_NEAR(r.yaw, 0.0f, 20.0f);
  EXPECT_TRUE(r.landed) << "crashed " << r.crashed << ", landing " << landingName(r.landing);
}

INSTANTIATE_TEST_SUITE_P(ShippedRamps, BackFlipOff,
                         ::testing::Values(test::kMegaRamp1Kicker, test::kFreeStuntsBigKicker,
                                           test::kFreeStuntsBlueRamp, test::kCareer1Kicker),
                         rampName);

// The half turn the same way: M held from before the lip, let go where it would come round
// to 180 degrees (lands rolling backwards) or at 90 (comes down sideways: no clean landing).
TEST(HalfTurnOffMegaRamp1, LandsOnlyWhenLetGoToComeRoundAlongTheFlight) {
  for (const float letGo : {175.0f, 90.0f}) {
    StuntRide ride(test::kMegaRamp1Kicker);
    ASSERT_TRUE(ride.ready());
    const RideResult r = ride.rideHolding("M", -1.0f, [&] { return ride.turnWouldStopAt() >= letGo; });
    const bool clean = r.landed && r.landing == BicycleModel::Landing::Clean;
    EXPECT_EQ(clean, letGo > 150.0f) << "let go for " << letGo << ": turned " << r.yaw << ", landing "
                                      << landingName(r.landing);
    if (letGo > 150.0f) {
      EXPECT_NEAR(r.yaw, 180.0f, 25.0f);
    }
    EXPECT_NEAR(r.pitch, 0.0f, 25.0f);
  }
}

// Both spins in one air, one after the other: the flip let go on the line, the half turn
// thrown straight after and let go to come round along the flight.
TEST(FlipWithHalfTurn, LandsAndScoresAsOneTrickPair) {
  StuntRide ride(test::ShippedRamp{"MegaRamp10Kicker", 2, 10, std::nullopt, std::nullopt});
  ASSERT_TRUE(ride.ready());
  auto* score = ride.bike->GetComponent<TrickScore>();
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(ride.rideTo(-1.0f));
  ride.input().setKey("N", true);
  int stage = 0;  // 0 flipping, 1 turning, 2 let go
  // The slow motion off the lip stretches this flight to about 5 s of frames.
  const RideResult r = ride.watch(9.0f, [&](RideResult&) {
    if (stage == 0 && ride.flipWouldStopAt() >= -5.0f) {
      ride.input().setKey("N", false);
      ride.input().setKey("M", true);
      stage = 1;
    } else if (stage == 1 && ride.turnWouldStopAt() >= 175.0f) {
      ride.input().setKey("M", false);
      stage = 2;
      return true;
    }
    return false;
  });
  ASSERT_EQ(stage, 2) << "both spins thrown and let go in the air";
  EXPECT_TRUE(r.landed) << "crashed " << r.crashed << ", landing " << landingName(r.landing);
  EXPECT_NEAR(r.pitch, 360.0f, 35.0f);
  EXPECT_NEAR(r.yaw, 180.0f, 30.0f);
  EXPECT_EQ(score->tricksLanded(), 1) << "one trick";
  EXPECT_EQ(score->lastTrick().name, "Back flip + Half turn");
  EXPECT_EQ(score->lastTrick().points, 1500);
}

// A mega kicker's flight is long enough for two flips: N held through the first turn and on
// round the second, let go where it stops on the line, lands and scores as a double; held on
// past the line it comes down over.
TEST(DoubleFlipOffMegaRamp1, HeldThroughTwoTurnsAndLetGoOnTheLineLandsAsADoubleBackFlip) {
  struct Row {
    float turned;   // let go once the flip has turned this far (degrees nose-up)
    float stopsAt;  // and would stop this far off the line
    bool clean;
  };
  for (const Row row : {Row{540.0f, -5.0f, true}, Row{540.0f, 40.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "let go " << row.stopsAt << " off the line");
    StuntRide ride(test::kMegaRamp1Kicker);
    ASSERT_TRUE(ride.ready());
    auto* score = ride.bike->GetComponent<TrickScore>();
    ASSERT_NE(score, nullptr);
    const RideResult r = ride.rideHolding("N", -1.0f, [&] {
      return ride.pedals->flipTurned() >= row.turned && ride.flipWouldStopAt() >= row.stopsAt;
    });
    EXPECT_GT(r.pitchAtLetGo, 540.0f) << "let go in the air, on the second turn";
    EXPECT_NEAR(r.pitch - (r.noseUpAtTouchdown - r.noseUpAtPress), 720.0f, 35.0f) << "turned " << r.pitch;
    const bool clean = r.landed && r.landing == BicycleModel::Landing::Clean;
    EXPECT_EQ(clean, row.clean) << "stopped " << r.stopOffLine << " off the line, landing " << landingName(r.landing);
    if (row.clean) {
      EXPECT_EQ(score->tricksLanded(), 1);
      EXPECT_EQ(score->lastTrick().name, "Double back flip");
      EXPECT_EQ(score->lastTrick().points, 2500);
    }
  }
}

// A flip pressed on the ramp waits for the lip and fires as the bike takes off if still held,
// the HUD saying so, however early it was pressed; one let go of before the lip is dropped (the
// HUD asks to hold it), and one let go of far too early lapses, the HUD says so, and nothing
// fires at the lip.
TEST(TakeOffWindow, APressBeforeTheLipFiresThereAndOneFarTooEarlyShowsTooEarly) {
  enum class Shown { Ready, HoldIt, TooEarly };
  struct Row {
    float secondsBefore;
    bool held;  // to the lip, else a tap
    Shown shown;
  };
  for (const Row row : {Row{0.5f, true, Shown::Ready}, Row{2.0f, true, Shown::Ready}, Row{0.5f, false, Shown::HoldIt},
                        Row{2.0f, false, Shown::TooEarly}}) {
    SCOPED_TRACE(testing::Message() << row.secondsBefore << " s before the lip, held " << row.held);
    StuntRide ride(test::kMegaRamp1Kicker);
    ASSERT_TRUE(ride.ready());
    auto* hud = ride.rt().FindObjectOfType<TrickHud>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(ride.rideTo(-40.0f));
    const float lip = ride.lipZ();
    ASSERT_TRUE(ride.until([&] { return (lip - ride.position().z) / std::max(ride.model->bikeSpeed / 3.6f, 1.0f) <= row.secondsBefore; }, 10.0f));
    ride.input().setKey("N", true);
    ride.frames(2);
    ASSERT_TRUE(ride.model->isGrounded());
    EXPECT_EQ(ride.pedals->keptStunt(), "StuntBackFlip360");
    EXPECT_FALSE(ride.pedals->rotationStuntRunning()) << "nothing turns a bike on the ground";
    EXPECT_EQ(hud->trickText->text, "FLIP READY");
    if (!row.held) ride.input().setKey("N", false);
    float tookOff = -1.0f, firedAt = -1.0f;
    bool tooEarly = false, holdIt = false;
    ride.until([&] {
      if (tookOff < 0.0f && !ride.model->isGrounded() && ride.position().z > lip - 1.0f) tookOff = Time::time();
      if (firedAt < 0.0f && ride.pedals->rotationStuntRunning()) firedAt = Time::time();
      tooEarly = tooEarly || hud->trickText->text == "TOO EARLY";
      holdIt = holdIt || hud->trickText->text == "HOLD TO FLIP";
      return tookOff > 0.0f && Time::time() > tookOff + 0.3f;
    }, 5.0f);
    ride.input().setKey("N", false);
    ASSERT_GT(tookOff, 0.0f) << "left the lip";
    EXPECT_EQ(tooEarly, row.shown == Shown::TooEarly);
    EXPECT_EQ(holdIt, row.shown != Shown::Ready);
    if (row.shown == Shown::Ready) {
      EXPECT_GE(firedAt, tookOff) << "not on the ramp";
      EXPECT_LT(firedAt - tookOff, 0.1f) << "at the lip";
    } else {
      EXPECT_LT(firedAt, 0.0f) << "a press let go of or lapsed fires nothing";
    }
  }
}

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
  ride.readTips();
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
