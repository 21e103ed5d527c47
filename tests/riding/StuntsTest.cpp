#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/bicycle/AirControl.h"
#include "riding/RidingFixture.h"
#include "riding/TrickScore.h"

namespace crank {
namespace {

// Searches the animator's record of fired triggers, so a check can come after the stunt has ended.
bool fired(const Animator& a, const std::string& trigger) {
  const auto& all = a.firedTriggers();
  return std::find(all.begin(), all.end(), trigger) != all.end();
}

TEST(Stunts, BunnyHopLiftsTheBikeOffTheGround) {
  test::TrackRide ride;
  ride.world.seconds(1.0);  // settle on the ground
  const float ground = ride.position().y;
  ride.pedals->StuntBunnyHope();
  float top = ground;
  // The loop covers 0.67 s and keeps the highest point, because the bike may be on its way down
  // again by the end.
  for (int i = 0; i < 40; ++i) {
    ride.world.frames(1);
    top = std::max(top, ride.position().y);
  }
  EXPECT_GT(top - ground, 0.2f);
  EXPECT_TRUE(fired(*ride.bike.animator, "bunnyHop"));
}

// A bike floating high above the track with its own balancing switched off (after it has
// seen that its wheels are off the ground), so that its spin is the stunt's alone.
struct FloatingBike : test::TrackRide {
  FloatingBike() {
    bike.root->transform().setPosition(Vec3(0.0f, 60.0f, 0.0f));
    world.frames(3);
    bike.model->setEnabled(false);
    body().useGravity = false;
    body().angularDrag = 0.0f;
    body().setVelocity(Vec3(0.0f));
    body().setAngularVelocity(Vec3(0.0f));
  }
  Vec3 localSpin() { return glm::inverse(bike.root->transform().rotation()) * body().angularVelocity(); }
};

TEST(Stunts, BackFlipGives37PulsesOver235SecondsOfRealTimeAtAnyTimeScaleAndTurnsNoseUpWhileHeld) {
  for (float scale : {1.0f, 0.7f, 0.4f}) {
    FloatingBike ride;
    Time::setTimeScale(scale);
    Input::of(ride.world.rt()).setKey("N", true);
    ride.world.frames(1);  // the key's press starts it
    EXPECT_TRUE(ride.pedals->stuntIsOn);
    int frames = 0;
    while (ride.pedals->rotationStuntRunning() && frames < 1000) {
      ride.world.frames(1);
      ++frames;
    }
    const float real = frames * ride.world.frameDelta();
    EXPECT_NEAR(real, 37 * 0.05f + 0.5f, 0.04f) << "time scale " << scale;
    EXPECT_FALSE(ride.pedals->stuntIsOn);
    EXPECT_EQ(ride.pedals->stuntPulses(), 37) << "time scale " << scale;
    // Nose-up, back over the rear wheel: about the bike's left, -X.
    EXPECT_LT(ride.localSpin().x, -0.05f) << "time scale " << scale;
    EXPECT_GT(ride.pedals->flipTurned(), 0.0f);
    EXPECT_TRUE(fired(*ride.bike.animator, "backflip360"));
  }
}

TEST(Stunts, HalfTurnGives50PulsesOnePerFrameAndTurnsWhileHeld) {
  FloatingBike ride;
  Input::of(ride.world.rt()).setKey("M", true);
  ride.world.frames(1);  // the key's press starts it
  EXPECT_EQ(ride.pedals->stuntPulses(), 1);  // the first at once, then one per frame
  ride.world.frames(48);
  EXPECT_EQ(ride.pedals->stuntPulses(), 49);
  ride.world.frames(1);
  EXPECT_TRUE(ride.pedals->rotationStuntRunning());
  EXPECT_EQ(ride.pedals->stuntPulses(), 50);
  ride.world.frames(1);
  ride.world.seconds(0.5);
  EXPECT_FALSE(ride.pedals->rotationStuntRunning());
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  EXPECT_EQ(ride.pedals->stuntPulses(), 50);
  EXPECT_GT(ride.localSpin().y, 0.02f);
  EXPECT_TRUE(fired(*ride.bike.animator, "rightflip180"));
}

// On the clock of the first flip, the hold starts at 0.2 s and the second flip at 1.0 s. The first
// flip ends at 2.35 s and clears the flags, when the second has been pulsing for only 1.35 of its
// 1.85 s.
TEST(Stunts, TheFirstStuntToEndClearsTheFlagsWhileAnotherRunsOn) {
  FloatingBike ride;
  ride.pedals->StuntBackFlip360();
  ride.world.seconds(0.2);
  ride.pedals->StuntHoldForOneSecond();
  ride.world.seconds(0.6);
  EXPECT_TRUE(ride.pedals->stuntIsOn);  // the hold ended but the flip keeps the flag
  ride.world.seconds(0.2);
  ride.pedals->StuntBackFlip360();  // a second flip 1 s after the first
  ASSERT_TRUE(ride.world.until([&] { return !ride.pedals->rotationStuntRunning(); }, 5.0));
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  EXPECT_LT(ride.pedals->stuntPulses(), 74);  // the second still has pulses to give
  ride.world.seconds(1.5);
  // The pulse counter adds up over stunts, 2 x 37 = 74, and the second flip goes on pulsing
  // although the flags are already clear.
  EXPECT_EQ(ride.pedals->stuntPulses(), 74);
}

// Let go, a spin gives no more pulses' torque: the rest of the routine only keeps time.
TEST(Stunts, ALetGoSpinGetsNoMoreTorque) {
  FloatingBike ride;
  InputState& in = Input::of(ride.world.rt());
  in.setKey("N", true);
  ride.world.frames(4);  // two pulses: not yet at its full rate
  EXPECT_GT(ride.pedals->currentStuntForce(), 0.0f) << "spinning up";
  in.setKey("N", false);
  ride.world.frames(3);
  const float spin = ride.localSpin().x;
  ride.world.seconds(0.5);
  EXPECT_EQ(ride.pedals->currentStuntForce(), 0.0f);
  EXPECT_NEAR(ride.localSpin().x, spin, 1e-3f);
  EXPECT_TRUE(ride.pedals->rotationStuntRunning());
}

TEST(Stunts, TheCentreOfMassGoesBackAfterEveryRotationStunt) {
  FloatingBike ride;
  const Vec3 rest = ride.bike.centreOfMass->localPosition();
  ride.pedals->StuntBackFlip360();
  ride.world.seconds(0.3);
  ride.pedals->StuntTurnLeft180();
  ride.world.seconds(0.3);
  EXPECT_NE(ride.bike.centreOfMass->localPosition().y, rest.y);
  ride.world.seconds(3.0);
  EXPECT_FLOAT_EQ(ride.bike.centreOfMass->localPosition().y, rest.y);
}

TEST(Stunts, HidingTheBikeMidFlipDoesNotLeaveTheStuntFlagsStuck) {
  test::CrankBench b;
  b.pedals->StuntBackFlip360();
  b.world.seconds(0.5);
  b.crank->SetActive(false);  // the routine ends with the hidden crank
  b.crank->SetActive(true);
  b.world.seconds(3.0);
  EXPECT_FALSE(b.pedals->rotationStuntRunning());
  EXPECT_FALSE(b.pedals->stuntIsOn);
  // Full pedal input at speed 20 turns the crank 5 degrees per step, which shows that no leftover
  // stunt flag holds the pedals still.
  b.hub->Vertical = 1.0f;
  b.bike->bikeSpeed = 20.0f;
  EXPECT_NEAR(b.step(), 5.0f, 1e-3f);  // pedalling again
}

TEST(Stunts, KeyboardShortcutsStartTheStunts) {
  test::TrackRide ride;
  InputState& in = Input::of(ride.world.rt());
  ride.world.frames(1);
  in.tapKey("Slash");
  ride.world.frames(1);
  EXPECT_TRUE(ride.pedals->stuntIsOn);
  EXPECT_FALSE(ride.pedals->rotationStuntRunning());
  ride.world.seconds(0.6);
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  in.tapKey("2");
  in.tapKey("M");
  ride.world.frames(1);
  EXPECT_TRUE(fired(*ride.bike.animator, "manual"));
  // On the ground the half turn waits for a take-off.
  EXPECT_FALSE(ride.pedals->rotationStuntRunning());
  EXPECT_EQ(ride.pedals->keptStunt(), "StuntTurnLeft180");
}

}  // namespace
}  // namespace crank

namespace crank {
namespace {

// N on flat ground, tapped or held, at a standstill or riding: nothing turns the bike over. The
// press waits for a take-off that never comes and lapses as "too early".
TEST(Stunts, NOnFlatGroundNeverCrashes) {
  struct Row {
    float pedal;
    float hold;  // seconds N is held
  };
  for (const Row row : {Row{0.0f, 0.05f}, Row{0.8f, 0.05f}, Row{0.8f, 2.0f}, Row{0.0f, 2.0f}}) {
    test::TrackRide ride;
    InputState& in = Input::of(ride.world.rt());
    ride.bike.root->transform().setPosition(Vec3(-12.0f, 0.0f, -20.0f));
    ride.world.seconds(0.5);
    in.setAxis("Vertical", row.pedal);
    ride.world.seconds(1.5);
    in.setKey("N", true);
    ride.world.seconds(row.hold);
    in.setKey("N", false);
    bool crashed = false, turned = false;
    for (int i = 0; i < 180; ++i) {
      ride.world.frames(1);
      crashed = crashed || ride.bike.model->crashed;
      turned = turned || ride.pedals->rotationStuntRunning();
    }
    EXPECT_FALSE(crashed) << "pedal " << row.pedal << ", N held " << row.hold << " s";
    EXPECT_FALSE(turned);
    EXPECT_GT(ride.pedals->tooEarlyTime(), 0.0f);
    EXPECT_GT((ride.bike.root->transform().rotation() * Vec3(0, 1, 0)).y, 0.95f);
  }
}

// A big air holds more than one trick: two flips, and a hold thrown in, named and scored as one.
// (The bike is dropped from high over the track, moving on, as off a big ramp.)
TEST(Stunts, ADoubleFlipWithAHoldInOneAirIsNamedAndScoredAsOneTrick) {
  test::TrackRide ride;
  InputState& in = Input::of(ride.world.rt());
  auto& score = ride.bike.root->AddComponent<TrickScore>();
  ride.bike.root->transform().setPosition(Vec3(-12.0f, 20.0f, -20.0f));
  ride.world.frames(1);
  ride.body().setVelocity(Vec3(0.0f, 4.0f, 12.0f));
  ride.world.seconds(0.1);
  in.setKey("N", true);
  bool held = true;
  ASSERT_TRUE(ride.world.until([&] {
    const Vec3 right = ride.bike.root->transform().rotation() * Vec3(1, 0, 0);
    const float rate = -glm::dot(ride.body().angularVelocity(), right);
    if (held && ride.pedals->flipTurned() + AirControl::runOn(std::max(rate, 0.0f)) >= 715.0f) {
      in.setKey("N", false);
      in.tapKey("Slash");
      held = false;
    }
    return score.tricksLanded() > 0 || ride.bike.model->crashed;
  }, 5.0)) << "came down";
  EXPECT_FALSE(held) << "turned two flips in the air";
  EXPECT_FALSE(ride.bike.model->crashed);
  EXPECT_EQ(score.lastTrick().name, "Double back flip + Hold");
  EXPECT_EQ(score.lastTrick().points, score.lastTrick().sketchy ? 1350 : 2700);
}

// Nose up against the world, degrees.
float pitchOf(test::TrackRide& r) {
  const Vec3 f = r.bike.root->transform().rotation() * Vec3(0, 0, 1);
  return std::asin(std::clamp(f.y, -1.0f, 1.0f)) * math::kRad2Deg;
}

// The manual is the rider's balance: key 2 pops the front up, and it stays up only while he
// plays weight back (V) against weight forward (F). Balanced it scores by its length; let drop it
// comes down and ends; held back it loops out.
TEST(Manual, KeptUpWithFAndVItScoresByItsLengthAndLetDropItEnds) {
  enum class Rider { Balances, LetsDrop, LeansBack };
  struct Row {
    Rider rider;
    float seconds;  // how long he keeps at it
  };
  for (const Row row : {Row{Rider::Balances, 2.0f}, Row{Rider::Balances, 4.0f}, Row{Rider::LetsDrop, 0.0f},
                        Row{Rider::LeansBack, 3.0f}}) {
    test::TrackRide ride;
    InputState& in = Input::of(ride.world.rt());
    auto& score = ride.bike.root->AddComponent<TrickScore>();
    ride.bike.root->transform().setPosition(Vec3(-12.0f, 0.0f, -20.0f));
    ride.world.seconds(0.5);
    in.setAxis("Vertical", 0.5f);
    ride.world.seconds(2.0);
    in.tapKey("2");
    if (row.rider == Rider::LetsDrop) in.setAxis("Vertical", 0.0f);  // lets go of everything
    float up = 0.0f;
    bool crashed = false, leanedBack = false;
    for (int i = 0; i < static_cast<int>(row.seconds * 60.0f) + 180; ++i) {
      const bool playing = i < row.seconds * 60.0f;
      const float p = pitchOf(ride);
      const bool back = playing && (row.rider == Rider::LeansBack || (row.rider == Rider::Balances && p < 22.0f));
      in.setKey("V", back);
      in.setKey("F", playing && row.rider == Rider::Balances && p > 34.0f);
      ride.world.frames(1);
      if (ride.bike.model->rear.grounded && !ride.bike.model->front.grounded) up += 1.0f / 60.0f;
      crashed = crashed || ride.bike.model->crashed;
      leanedBack = leanedBack || ride.bike.rig->manualPose();
      if (ride.bike.model->front.grounded && i > 30 && !playing) break;
    }
    EXPECT_FALSE(ride.hub->Vertical > 0.5f) << "key 2 leaves the pedalling alone";
    switch (row.rider) {
      case Rider::Balances:
        EXPECT_FALSE(crashed);
        EXPECT_GE(up, row.seconds) << "kept up";
        EXPECT_TRUE(leanedBack) << "the rider leans back over the back wheel";
        ASSERT_GE(score.tricksLanded(), 1);
        EXPECT_EQ(score.tricksLanded(), 1) << "one manual, unbroken";
        EXPECT_EQ(score.lastTrick().name, up >= 3.0f ? "Long manual" : "Manual");
        EXPECT_NEAR(score.lastTrick().points, up * 100.0f, 10.0f) << "paid by its length";
        break;
      case Rider::LetsDrop:
        EXPECT_FALSE(crashed);
        EXPECT_LT(up, 1.0f) << "comes down by itself";
        EXPECT_EQ(score.tricksLanded(), 0);
        EXPECT_TRUE(ride.bike.model->front.grounded);
        break;
      case Rider::LeansBack:
        EXPECT_TRUE(crashed) << "looped out";
        EXPECT_EQ(score.tricksLanded(), 0);
        break;
    }
  }
}

}  // namespace
}  // namespace crank
