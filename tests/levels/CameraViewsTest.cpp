// The gameplay scene's fixed camera views, cycled by the C key (and the CAM button's operation)
// from the follow view through the side, low chase and high views and back.

#include <gtest/gtest.h>

#include "camera/BikeCamera.h"
#include "levels/StuntRide.h"
#include "platform/engine/Operations.h"

namespace crank {
namespace {

TEST(CameraViews, CAndTheCamButtonCycleSideLowChaseAndHighViewsAndBackToFollow) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  auto* cam = ride.rt().FindObjectOfType<BikeCamera>();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->cameraSwitchView.size(), 3u);
  ride.waitForGo();
  ride.input().setAxis(keys::kVertical, 1.0f);
  ride.seconds(1.0f);

  struct Expect {
    const char* view;
    float side, height, behind;  // where the camera sits against the bike: right, up, back
  };
  const Expect views[] = {{"side", 4.0f, 0.5f, -2.0f}, {"low chase", -1.0f, -1.0f, 2.0f}, {"high", -1.0f, 6.0f, 5.0f}};
  for (int i = 0; i < 3; ++i) {
    if (i == 1)
      Operations::call(ride.rt(), "BikeCamera.CameraSwitch", {});  // the CAM button
    else
      ride.input().tapKey("C");
    ride.seconds(0.6f);
    EXPECT_EQ(cam->Switch, i + 1);
    const Transform& bike = ride.bike->transform();
    const Vec3 d = cam->transform().position() - bike.position();
    const Vec3 fwd = glm::normalize(Vec3(bike.forward().x, 0.0f, bike.forward().z));
    const Vec3 right(fwd.z, 0.0f, -fwd.x);
    const Expect& e = views[i];
    const float side = glm::dot(d, right), behind = -glm::dot(d, fwd);
    EXPECT_TRUE(e.side <= 0.0f || side > e.side) << e.view << " beside: " << side;
    EXPECT_TRUE(e.height <= 0.0f || d.y > e.height) << e.view << " up: " << d.y;
    EXPECT_TRUE(e.height >= 0.0f || d.y < 1.0f) << e.view << " stays low: " << d.y;
    EXPECT_TRUE(e.behind <= 0.0f || behind > e.behind) << e.view << " behind: " << behind;
    // Every view looks at the rider.
    const Vec3 look = cam->transform().forward();
    EXPECT_GT(glm::dot(look, glm::normalize(-d + Vec3(0, 1, 0))), 0.8f) << e.view;
  }
  ride.input().tapKey("C");
  ride.frames(1);
  EXPECT_EQ(cam->Switch, 0) << "back to the follow view";
}

}  // namespace
}  // namespace crank
