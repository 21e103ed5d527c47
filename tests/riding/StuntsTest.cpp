/*
 * Tests the stunts of pedalControls: the hop, the flips driven by timed pulses, the flags they
 * share and the keys that start them. Most run on a real bike, either on the track or floating
 * with gravity and balancing off, so that spin can be put down to the stunt. One uses the bench
 * without physics, where the crank's turn per step can be checked exactly. Stunts run over several
 * frames and may overlap, so many checks depend on how much time has passed since each start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "riding/RidingFixture.h"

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
  // The order matters: two frames let the model notice that it is airborne before it is disabled,
  // and the velocities are cleared last because gravity has acted during those frames. Without
  // angular drag the spin is not damped away before it is read.
  FloatingBike() {
    bike.root->transform().setPosition(Vec3(0.0f, 60.0f, 0.0f));
    world.frames(2);
    bike.model->setEnabled(false);
    body().useGravity = false;
    body().angularDrag = 0.0f;
    body().setVelocity(Vec3(0.0f));
    body().setAngularVelocity(Vec3(0.0f));
  }
  // Turns the world spin into the bike's own axes, so that the signs keep their meaning while the
  // bike rotates.
  Vec3 localSpin() { return glm::inverse(bike.root->transform().rotation()) * body().angularVelocity(); }
};

TEST(Stunts, BackFlipGives37PulsesOver235SecondsOfRealTimeAtAnyTimeScaleAndTurnsNoseUp) {
  for (float scale : {1.0f, 0.7f, 0.4f}) {
    FloatingBike ride;
    Time::setTimeScale(scale);
    ride.pedals->StuntBackFlip360();
    EXPECT_TRUE(ride.pedals->stuntIsOn);
    int frames = 0;
    // The cap ends the loop after about 17 s if the routine never finishes.
    while (ride.pedals->rotationStuntRunning() && frames < 1000) {
      ride.world.frames(1);
      ++frames;
    }
    const float real = frames * ride.world.frameDelta();
    // 37 pulses 0.05 s apart take 1.85 s, and a 0.5 s tail makes 2.35 s. The tolerance is a little
    // over two frames, and the same figure holds at each time scale because the routine counts
    // real time.
    EXPECT_NEAR(real, 37 * 0.05f + 0.5f, 0.04f) << "time scale " << scale;
    EXPECT_FALSE(ride.pedals->stuntIsOn);
    EXPECT_EQ(ride.pedals->stuntPulses(), 37) << "time scale " << scale;
    // Nose-up, back over the rear wheel: about the bike's left, -X.
    EXPECT_LT(ride.localSpin().x, -0.05f) << "time scale " << scale;
    EXPECT_GT(ride.pedals->flipTurned(), 0.0f);
    EXPECT_TRUE(fired(*ride.bike.animator, "backflip360"));
  }
}

TEST(Stunts, HalfTurnGives50PulsesOnePerFrameAndTurnsLeft) {
  FloatingBike ride;
  ride.pedals->StuntTurnLeft180();
  EXPECT_EQ(ride.pedals->stuntPulses(), 1);  // the first at once, then one per frame
  ride.world.frames(48);
  EXPECT_EQ(ride.pedals->stuntPulses(), 49);
  ride.world.frames(1);
  // All pulses are out but the routine still runs: a tail of up to half a second follows before
  // the flags clear.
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

// The half turn begins while the flip has already moved the centre of mass. It must not take that
// shifted height for the resting one, or the bike would keep the wrong balance afterwards.
TEST(Stunts, TheCentreOfMassGoesBackAfterEveryRotationStunt) {
  test::TrackRide ride;
  ride.world.seconds(0.5);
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
  // Lets the components start before a key is tapped.
  ride.world.frames(1);
  in.tapKey("Slash");
  ride.world.frames(1);
  EXPECT_TRUE(ride.pedals->stuntIsOn);
  // This stunt sets the flag without starting a rotation routine, unlike the keys tapped below.
  EXPECT_FALSE(ride.pedals->rotationStuntRunning());
  ride.world.seconds(0.6);
  EXPECT_FALSE(ride.pedals->stuntIsOn);
  // Two keys in the same frame: both stunts have to start, neither hiding the other.
  in.tapKey("2");
  in.tapKey("M");
  ride.world.frames(1);
  EXPECT_TRUE(fired(*ride.bike.animator, "manual"));
  EXPECT_TRUE(ride.pedals->rotationStuntRunning());
  EXPECT_TRUE(fired(*ride.bike.animator, "rightflip180"));
}

}  // namespace
}  // namespace crank
