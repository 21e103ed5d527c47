// The ride builds each bike from its roster record, the one the showroom shows: its ratings
// set how it rides. An empty roster rides a middling stand-in, not a bike rated zero.

#include <gtest/gtest.h>

#include "riding/TrackFixture.h"

namespace crank::test {
namespace {

using RosterBikes = TrackFixture;

TEST_F(RosterBikes, EachBikeRidesOnItsOwnRatings) {
  RosterBike quick;
  quick.Name = "Quick";
  quick.Speed = 100;
  roster = {{"Slow", 0, 90, 90}, quick};
  startRide();
  ASSERT_EQ(riding.bikes.size(), 2u);
  const float tops[] = {RidingContent::topSpeedFor(0), RidingContent::topSpeedFor(100)};
  const char* names[] = {"Slow", "Quick"};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(riding.bikes[i]->name(), names[i]);
    EXPECT_FLOAT_EQ(riding.bikes[i]->GetComponent<BicycleModel>()->topSpeed, tops[i]) << names[i];
  }
  EXPECT_LT(tops[0], tops[1]);
}

TEST_F(RosterBikes, AnEmptyRosterRidesAMiddlingRedStandIn) {
  roster.clear();
  startRide();
  ASSERT_EQ(riding.bikes.size(), 1u);
  EXPECT_EQ(bike().name(), "Bike");
  EXPECT_FLOAT_EQ(model().topSpeed, RidingContent::topSpeedFor(50));
  const Color red{0.85f, 0.1f, 0.1f, 1.0f}, blue{0.15f, 0.35f, 0.8f, 1.0f};
  const MeshRenderer* tube = nullptr;
  for (const MeshRenderer* m : bike().GetComponentsInChildren<MeshRenderer>(true))
    if (m->gameObject().name() == "top_tube") tube = m;
  ASSERT_NE(tube, nullptr);
  EXPECT_EQ(tube->color, red) << "the frame";
  EXPECT_EQ(rig().color, blue) << "the jersey";
}

}  // namespace
}  // namespace crank::test
