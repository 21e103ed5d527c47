/*
 * Input is set on a simulated keyboard and axes, the world is run for an exact number of frames,
 * and the fields that riderInput wrote into controlHub are then checked. Most tests use a small
 * scene with no bike. The last one rides a real bike, because a restart is counted by the bike
 * model and needs physics steps. Frame counts matter throughout, since mass shifts ramp per frame
 * and reverse comes on one frame after the brake.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/touch/TouchSpriteAnimator.h"
#include "riding/RidingFixture.h"

namespace crank {
namespace {

struct Bridge {
  test::TestWorld world{60.0f};
  controlHub* hub = nullptr;
  TouchSpriteAnimator* pictures = nullptr;

  Bridge() {
    world.load("bridge", [&](Runtime& rt) {
      auto& scenario = rt.CreateObject("gameScenario");
      hub = &scenario.AddComponent<controlHub>();
      auto& input = scenario.AddComponent<riderInput>();
      input.reverseOn = "reverse_on";
      input.reverseOff = "reverse_off";
      auto& button = rt.CreateObject("reverse_button");
      pictures = &button.AddComponent<TouchSpriteAnimator>();
      // Both pictures start as the off sprite, so a later "reverse_on" can only come from the
      // toggle.
      pictures->setSprites("reverse_off", "reverse_off");
      input.reverseBtn = button;
    });
    // This frame runs with no input, so a test's own first frame starts from a hub already at
    // rest.
    world.frames(1);
  }
  InputState& in() { return Input::of(world.rt()); }
};

TEST(riderInput, PedalAxisIsScaledDownButBrakingPassesThrough) {
  struct Case {
    float axis;
    bool key2;
    float expected;
  };
  const Case cases[] = {
      {1.0f, false, 1.0f / 1.112f},  // about 0.899
      {-1.0f, false, -1.0f},
      {-0.5f, false, -0.5f},
      {0.0f, false, 0.0f},
      {-1.0f, true, -1.0f},  // key 2 (the manual) leaves the pedalling alone
      {1.0f, true, 1.0f / 1.112f},
  };
  // Each row gets a fresh world, so no axis or key state carries over from the row before.
  for (const Case& c : cases) {
    Bridge b;
    b.in().setAxis("Vertical", c.axis);
    b.in().setAxis("Horizontal", -0.3f);
    b.in().setKey("2", c.key2);
    b.world.frames(1);
    EXPECT_NEAR(b.hub->Vertical, c.expected, 1e-6f) << c.axis << " key2 " << c.key2;
    EXPECT_FLOAT_EQ(b.hub->Horizontal, -0.3f);
  }
  Bridge b;
  b.in().setAxis("Vertical", 1.0f);
  b.world.frames(1);
  EXPECT_NEAR(b.hub->Vertical, 0.899f, 0.001f);
}

TEST(riderInput, MassShiftsRampPerFrameCapAndSnapBack) {
  Bridge b;
  b.in().setKey("F", true);
  b.in().setKey("Q", true);
  b.world.frames(3);
  EXPECT_NEAR(b.hub->VerticalMassShift, 0.3f, 1e-5f);
  EXPECT_NEAR(b.hub->HorizontalMassShift, -0.3f, 1e-5f);
  b.in().setKey("F", false);
  b.world.frames(1);
  // Letting go drops the shift from 0.3 straight to 0. Ramping back would leave 0.2 here, while Q,
  // still held, moves on to -0.4.
  EXPECT_EQ(b.hub->VerticalMassShift, 0.0f);
  EXPECT_NEAR(b.hub->HorizontalMassShift, -0.4f, 1e-5f);

  b.in().setKey("F", true);
  // From 0, F would reach 1.5, and Q would go from -0.4 to -1.9, so both limits are hit.
  b.world.frames(15);
  EXPECT_FLOAT_EQ(b.hub->VerticalMassShift, 1.0f);  // capped, not 1.5
  EXPECT_FLOAT_EQ(b.hub->HorizontalMassShift, -1.0f);

  b.in().setKey("V", true);  // F and V together: +0.1 capped at 1, then -0.1, every frame
  b.world.frames(5);
  // The result depends on F being applied before V: 0.9 + 0.1 - 0.1 stays at 0.9, whereas the
  // opposite order would end each frame at 1.0.
  EXPECT_NEAR(b.hub->VerticalMassShift, 0.9f, 1e-5f);
}

TEST(riderInput, BrakeAtRestSwitchesReverseOnFromTheSecondFrame) {
  {
    Bridge b;  // braking while pedalling leaves reverse alone
    b.in().setAxis("Vertical", 0.6f);
    b.in().setKey("X", true);
    // Five frames go well past the second frame, at which reverse would come on if the rider were
    // not pedalling.
    b.world.frames(5);
    EXPECT_TRUE(b.hub->rearBrakeOn);
    EXPECT_FALSE(b.hub->reverse);
  }
  Bridge b;
  b.in().setKey("X", true);
  b.world.frames(1);
  EXPECT_TRUE(b.hub->rearBrakeOn);
  EXPECT_FALSE(b.hub->reverse);
  b.world.frames(1);
  EXPECT_TRUE(b.hub->reverse);
  EXPECT_TRUE(b.hub->rearBrakeOn);
  b.in().setKey("X", false);
  b.world.frames(1);
  EXPECT_FALSE(b.hub->rearBrakeOn);
  EXPECT_TRUE(b.hub->reverse);  // only C or a restart turns it off
}

TEST(riderInput, CTogglesReverseAndTheButtonsPictures) {
  Bridge b;
  b.in().tapKey("C");
  b.world.frames(1);
  EXPECT_TRUE(b.hub->reverse);
  EXPECT_EQ(b.pictures->neutralSprite, "reverse_on");
  EXPECT_EQ(b.pictures->pressedSprite, "reverse_on");
  // Three is odd on purpose: a tap that counted again in each frame would leave reverse off.
  b.world.frames(3);  // a tap counts once
  EXPECT_TRUE(b.hub->reverse);
  b.in().tapKey("C");
  b.world.frames(1);
  EXPECT_FALSE(b.hub->reverse);
  EXPECT_EQ(b.pictures->neutralSprite, "reverse_off");
  EXPECT_EQ(b.pictures->pressedSprite, "reverse_off");
}

TEST(riderInput, RestartKeysAreRewrittenEveryFrameAndARestartClearsTheRecord) {
  test::TrackRide ride;
  InputState& in = Input::of(ride.world.rt());
  ride.world.seconds(0.5);
  in.setAxis("Vertical", 0.5f);
  in.setAxis("Horizontal", 0.2f);
  in.setKey("F", true);
  in.setKey("E", true);
  in.tapKey("C");
  ride.world.frames(2);
  ASSERT_TRUE(ride.hub->reverse);
  // Inputs are released before the restart, or the bridge would write them into the hub again.
  // Reverse outlasts its key, so finding it off at the end shows that the restart cleared it.
  in.setKey("F", false);
  in.setKey("E", false);
  in.setAxis("Vertical", 0.0f);
  in.setAxis("Horizontal", 0.0f);
  in.setKey("R", true);
  in.setKey("RightShift", true);
  ride.world.frames(1);
  EXPECT_TRUE(ride.hub->restartBike);
  EXPECT_TRUE(ride.hub->fullRestartBike);
  const int restarts = ride.bike.model->restartCount();
  in.setKey("R", false);
  in.setKey("RightShift", false);
  ride.world.frames(3);  // 60 fps: the physics step comes in one of the next frames
  EXPECT_GT(ride.bike.model->restartCount(), restarts);
  const controlHub& h = *ride.hub;
  EXPECT_EQ(h.Vertical, 0.0f);
  EXPECT_EQ(h.Horizontal, 0.0f);
  EXPECT_EQ(h.VerticalMassShift, 0.0f);
  EXPECT_EQ(h.HorizontalMassShift, 0.0f);
  EXPECT_FALSE(h.rearBrakeOn || h.restartBike || h.fullRestartBike || h.reverse);
}

}  // namespace
}  // namespace crank
