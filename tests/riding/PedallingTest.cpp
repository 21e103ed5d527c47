#include <gtest/gtest.h>

#include "riding/RidingFixture.h"

namespace crank {
namespace {

TEST(pedalControls, PedallingTurnsTheCrankAQuarterDegreePerKmhAndBuildsMomentum) {
  test::CrankBench b;
  b.hub->Vertical = 0.5f;
  b.bike->bikeSpeed = 20.0f;
  EXPECT_NEAR(b.step(), 5.0f, 1e-3f);
  EXPECT_NEAR(test::turnAboutX(b.left->transform()), -5.0f, 1e-3f);
  EXPECT_NEAR(test::turnAboutX(b.right->transform()), -5.0f, 1e-3f);
  EXPECT_NEAR(b.pedals->currentEnergy(), 0.01f, 1e-6f);

  b.pedals->setEnergy(9.995f);
  b.step();
  EXPECT_NEAR(b.pedals->currentEnergy(), 10.005f, 1e-5f);
  b.step();  // the cap test is strictly below 10
  EXPECT_NEAR(b.pedals->currentEnergy(), 10.005f, 1e-5f);
}

TEST(pedalControls, CoastingRunsOnWithTheFadingMomentum) {
  struct Case {
    float energy, speed;
    bool reverseOn;
    float firstTurn, secondTurn, energyAfterFirst;
  };
  const Case cases[] = {
      {10.0f, 20.0f, false, 5.0f, 4.975f, 9.9f},     // w = 0, then 0.1
      {5.0f, 0.0f, false, -1.25f, -1.275f, 4.9f},    // at standstill the crank runs backwards
      {0.05f, 20.0f, true, 0.25f * (20.0f - 9.95f), -5.0f, -0.05f},  // then the reverse test
      {0.05f, 20.0f, false, 0.25f * (20.0f - 9.95f), 0.0f, -0.05f},
      {0.0f, 20.0f, false, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    test::CrankBench b;
    b.hub->Vertical = 0.0f;  // exactly 0 is not pedalling
    b.bike->bikeSpeed = c.speed;
    b.bike->isReverseOn = c.reverseOn;
    b.pedals->setEnergy(c.energy);
    EXPECT_NEAR(b.step(), c.firstTurn, 1e-3f) << c.energy << " at " << c.speed;
    EXPECT_NEAR(b.pedals->currentEnergy(), c.energyAfterFirst, 1e-5f) << c.energy;
    EXPECT_NEAR(b.step(), c.secondTurn, 1e-3f) << c.energy << " at " << c.speed;
  }
}

TEST(pedalControls, RotationStuntSuspendsPedallingAndDrainsMomentum) {
  test::CrankBench b;
  b.hub->Vertical = 1.0f;
  b.bike->bikeSpeed = 20.0f;
  b.pedals->setEnergy(10.0f);
  b.pedals->StuntTurnLeft180();
  ASSERT_TRUE(b.pedals->rotationStuntRunning());
  EXPECT_NEAR(b.step(), 5.0f, 1e-3f);  // coasting with w = 0, not pedalling
  EXPECT_NEAR(b.step(), 4.975f, 1e-3f);
  EXPECT_LT(b.pedals->currentEnergy(), 10.0f);
}

TEST(pedalControls, SteeringShiftsTheRiderAndTheStrokeSwaysHim) {
  test::CrankBench b;
  b.hub->Horizontal = -1.0f;
  b.step();
  EXPECT_NEAR(b.rider->transform().localPosition().x, -0.1f, 1e-6f);
  b.hub->Horizontal = 0.0f;
  b.step();
  EXPECT_EQ(b.rider->transform().localPosition().x, 0.0f);

  // Half a crank revolution: |q.x| reaches 1, the mass goes to +0.02 and the rider leans.
  b.hub->Vertical = 1.0f;
  b.bike->bikeSpeed = 720.0f;  // 180 degrees in one step
  b.step();
  EXPECT_NEAR(b.com->transform().localPosition().x, 0.02f, 1e-5f);
  b.bike->bikeSpeed = 0.0f;
  b.step();  // the sway uses the previous step's offset
  EXPECT_NEAR(math::deltaAngle(0.0f, b.rider->transform().localEulerAngles().z), 4.0f, 1e-3f);
}

}  // namespace
}  // namespace crank
