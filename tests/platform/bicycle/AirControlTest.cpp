// Air control as a player meets it: the controls ask for turning rates that build up while
// held and stop when let go (the roll levels itself), so a short touch corrects a landing instead of spoiling it, and a
// long hold still reaches the top rate.

#include <gtest/gtest.h>

#include <cmath>

#include "BikeRide.h"
#include "platform/bicycle/AirControl.h"
#include "platform/engine/Time.h"

namespace crank::test {
namespace {

constexpr float kFullPedal = 1.0f / 1.112f;

// A bike high above the track, no gravity, its spin measured in its own axes.
struct Floating : BikeRide {
  Floating() {
    pose().setPosition(Vec3(0.0f, 80.0f, 0.0f));
    body().useGravity = false;
    seconds(0.2);
    body().setAngularVelocity(Vec3(0.0f));
  }
  Vec3 localSpin() { return glm::inverse(pose().rotation()) * body().angularVelocity(); }
};

TEST(AirControl, AHeldControlBuildsItsRateUpToTheTopAndStopsWhenLetGo) {
  struct Row {
    const char* control;
    float hold;  // seconds
    float top;
  };
  const Row rows[] = {{"pitch", 0.3f, AirControl::kTopPitch}, {"pitch", 1.2f, AirControl::kTopPitch},
                      {"yaw", 0.3f, AirControl::kTopYaw},     {"yaw", 1.2f, AirControl::kTopYaw},
                      {"roll", 0.5f, AirControl::kTopRoll},   {"roll", 1.2f, AirControl::kTopRoll}};
  for (const Row& row : rows) {
    Floating r;
    const std::string c = row.control;
    auto rate = [&] {  // the control's own way: nose up, to the right, right side down
      const Vec3 s = r.localSpin();
      return c == "pitch" ? -s.x : c == "yaw" ? s.y : -s.z;
    };
    (c == "pitch" ? r.hub->VerticalMassShift : c == "yaw" ? r.hub->Horizontal : r.hub->HorizontalMassShift) =
        c == "pitch" ? -1.0f : 1.0f;
    r.seconds(row.hold);
    const float expected = row.top * AirControl::buildUp(row.hold);
    EXPECT_NEAR(rate(), expected, 0.15f * row.top) << c << " held " << row.hold << " s";
    r.hub->VerticalMassShift = r.hub->Horizontal = r.hub->HorizontalMassShift = 0.0f;
    if (c == "roll") {  // let go, the rider levels the bike
      r.seconds(1.5);
      EXPECT_NEAR(r.model().leanAngle(), 0.0f, 5.0f) << "held " << row.hold << " s";
    } else {
      r.seconds(AirControl::kStopTime + 0.1f);
      EXPECT_NEAR(rate(), 0.0f, 0.3f) << c << ": let go, it stops";
    }
  }
  EXPECT_LT(AirControl::buildUp(0.3f), 0.1f) << "a touch asks for little";
  EXPECT_FLOAT_EQ(AirControl::buildUp(AirControl::kBuildTime), 1.0f);
}

// Off the test track's kicker, a touch of each control in the air still lands clean.
TEST(AirControl, ATouchOfAnyControlInTheAirStillLandsClean) {
  struct Row {
    const char* what;
    float shiftForward, steer, shiftSide, hold;
  };
  const Row rows[] = {{"V 0.3 s", -1.0f, 0.0f, 0.0f, 0.3f}, {"F 0.3 s", 1.0f, 0.0f, 0.0f, 0.3f},
                      {"Q 0.5 s", 0.0f, 0.0f, -1.0f, 0.5f}, {"steer 0.3 s", 0.0f, 1.0f, 0.0f, 0.3f}};
  for (const Row& row : rows) {
    BikeRide r;
    r.pose().setPosition(Vec3(0.0f, 0.0f, 0.0f));
    r.hub->Vertical = kFullPedal;
    ASSERT_TRUE(r.world.until([&] { return !r.model().isGrounded() && r.position().z > TestTrack::kRampEnd; }, 10.0))
        << row.what;
    const int landings = r.model().landingCount();
    r.hub->VerticalMassShift = row.shiftForward;
    r.hub->Horizontal = row.steer;
    r.hub->HorizontalMassShift = row.shiftSide;
    r.seconds(row.hold);
    r.hub->VerticalMassShift = r.hub->Horizontal = r.hub->HorizontalMassShift = 0.0f;
    ASSERT_TRUE(r.world.until([&] { return r.model().landingCount() != landings || r.model().crashed; }, 5.0))
        << row.what;
    EXPECT_EQ(r.model().lastLanding(), BicycleModel::Landing::Clean) << row.what << ": " << r.describe();
    EXPECT_FALSE(r.model().crashed) << row.what;
  }
}

}  // namespace
}  // namespace crank::test
