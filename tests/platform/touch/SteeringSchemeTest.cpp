/*
 * Builds the touch controls and the steering scheme in a test world, then checks which controls
 * appear for each chosen controller and what the on-screen wheel writes to the "Horizontal" axis.
 * The controller choice is a global setting that the scheme acts on over the next frame, so the
 * tests run a frame after changing it.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SteeringDevices.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/touch/SteeringScheme.h"
#include "platform/touch/TouchControlsLayout.h"
#include "platform/touch/TouchSteeringWheel.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

class Steering : public ::testing::Test {
 protected:
  test::TestWorld w;
  TouchLayout layout;
  SteeringScheme* scheme = nullptr;

  // The scheme is built from the layout, so the layout has to come first.
  void SetUp() override {
    VehicleControlSettings::setMobileController(MobileController::TouchScreen);
    w.load("ride", [this](Runtime& rt) {
      TouchLayoutOptions unlocked;
      unlocked.lockedAtStart = false;
      layout = TouchControlsLayout::build(rt, nullptr, unlocked);
      scheme = &SteeringScheme::build(rt, layout);
    });
    w.frames(1);
  }
  // The choice is static and outlives the world, so it is put back for the tests that follow.
  void TearDown() override { VehicleControlSettings::setMobileController(MobileController::TouchScreen); }
  bool shown(const char* name) { return w.rt().Find(name) != nullptr; }
  // No notice object and a notice without text both read as "", which the table uses for "nothing
  // shown".
  std::string notice() {
    GameObject* n = w.rt().Find("SteeringNotice");
    return n ? n->GetComponent<Text>()->text : "";
  }
};

TEST_F(Steering, TheChosenSchemeDecidesWhatSteers) {
  struct Case {
    MobileController mode;
    bool sensor;
    bool buttons, wheel;
    const char* notice;
  } cases[] = {
      {MobileController::TouchScreen, false, true, false, ""},
      {MobileController::SteeringWheel, false, false, true, ""},
      {MobileController::Gyro, false, true, false, ""},  // no word over the bike where tilt cannot be
      {MobileController::Gyro, true, false, false, SteeringScheme::kTiltText},
      {MobileController::TouchScreen, true, true, false, ""},
  };
  for (const Case& c : cases) {
    SteeringDevices::of(w.rt()).tiltSensor = c.sensor;
    // Passing through the wheel for a frame keeps a case from inheriting the controls of the one
    // before it; the two Gyro rows, for instance, differ only in the sensor.
    VehicleControlSettings::setMobileController(MobileController::SteeringWheel);
    w.frames(1);
    VehicleControlSettings::setMobileController(c.mode);
    w.frames(1);
    const int mode = static_cast<int>(c.mode);
    EXPECT_EQ(shown("TouchLeft"), c.buttons) << mode;
    EXPECT_EQ(shown("TouchRight"), c.buttons) << mode;
    EXPECT_EQ(shown("TouchWheel"), c.wheel) << mode;
    EXPECT_EQ(notice(), c.notice) << mode;
  }
  w.seconds(SteeringScheme::kNoticeSeconds + 0.5);
  EXPECT_EQ(notice(), "") << "the notice goes after a few seconds";
}

TEST_F(Steering, DraggingTheWheelRoundSteersAndLettingGoStraightensIt) {
  VehicleControlSettings::setMobileController(MobileController::SteeringWheel);
  w.frames(1);
  auto* wheel = w.rt().FindObjectOfType<TouchSteeringWheel>();
  ASSERT_NE(wheel, nullptr);
  auto& in = Input::of(w.rt());
  wheel->setHeld(true);
  // Positions are relative to the hub, with negative y upwards. Steering is the clockwise angle
  // from the top divided by 90 degrees and held within -1 and 1: (0.7071, -0.7071) is 45 degrees
  // and gives 0.5, while (0.5, 0.8) is about 148 degrees and gives 1.
  struct Drag {
    Vec2 at;
    float steer;
  } drags[] = {
      {{0.0f, -1.0f}, 0.0f},       // the top of the rim: straight
      {{0.7071f, -0.7071f}, 0.5f}, // an eighth of a turn right
      {{1.0f, 0.0f}, 1.0f},        // a quarter turn: full lock
      {{0.5f, 0.8f}, 1.0f},        // further round stays at full lock
      {{0.05f, 0.05f}, 1.0f},      // over the hub nothing changes
      {{-1.0f, 0.0f}, -1.0f},      // a quarter turn left
  };
  // The order of the rows matters: the drag over the hub keeps the steering of the row before it.
  // No frame runs in between, so dragTo itself has to set the axis.
  for (const Drag& d : drags) {
    wheel->dragTo(d.at);
    EXPECT_NEAR(in.axis("Horizontal"), d.steer, 1e-3f) << d.at.x << "," << d.at.y;
  }
  // Letting go resets both the axis and the wheel's angle at once, again without a frame.
  wheel->setHeld(false);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  EXPECT_EQ(wheel->turnDegrees(), 0.0f);
}

}  // namespace
}  // namespace crank
