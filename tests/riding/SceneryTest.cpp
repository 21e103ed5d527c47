#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "riding/ObjectRotator.h"
#include "riding/PlayerHitterColliderActivator.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

TEST(ObjectRotator, SpinsFromZeroAboutItsAxisAndWraps) {
  struct Case {
    Axis axis;
    Vec3 start;
    float speed;
    double seconds;
    Vec3 expectedEuler;
  };
  const Case cases[] = {
      {Axis::Y, {0, 45, 0}, 90, 1.0, {0, 90, 0}},        // starts at 0, not 45
      {Axis::Y, {0, 0, 0}, 90, 4.0, {0, 0, 0}},          // a full turn later back at about 0
      {Axis::Z, {10, 20, 0}, -90, 1.0, {10, 20, 270}},   // negative speed
      {static_cast<Axis>(7), {0, 0, 0}, 45, 1.0, {45, 0, 0}},  // unknown axis spins about X
  };
  for (const Case& c : cases) {
    test::TestWorld world{50.0f};
    ObjectRotator* r = nullptr;
    world.load("s", [&](Runtime& rt) {
      auto& o = rt.CreateObject("windmill");
      o.transform().setLocalEulerAngles(c.start);
      r = &o.AddComponent<ObjectRotator>();
      r->RotateAxis = c.axis;
      r->RotarSpeed = c.speed;
    });
    world.seconds(c.seconds);
    const Vec3 e = r->transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      const float d = std::fabs(math::deltaAngle(e[i], c.expectedEuler[i]));
      EXPECT_LT(d, 0.5f) << "axis " << static_cast<int>(c.axis) << " component " << i << ": " << e[i];
    }
    EXPECT_LT(std::fabs(r->angle()), 360.0f);
  }
}

TEST(PlayerHitterColliderActivator, ShowsTheHazardAfterItsDelayInGameTime) {
  for (float delay : {0.0f, 1.0f}) {
    test::TestWorld world{50.0f};
    GameObject* hazard = nullptr;
    world.load("s", [&](Runtime& rt) {
      hazard = &rt.CreateObject("hitter");
      hazard->SetActive(false);
      auto& a = rt.CreateObject("activator").AddComponent<PlayerHitterColliderActivator>();
      a.hitterObj = hazard;
      a.delay = delay;
    });
    world.frames(1);  // Start
    world.frames(1);
    EXPECT_EQ(hazard->activeSelf(), delay == 0.0f) << delay;
    Time::setTimeScale(0.0f);
    world.seconds(3.0);
    EXPECT_EQ(hazard->activeSelf(), delay == 0.0f) << "the wait stops while paused";
    Time::setTimeScale(1.0f);
    world.seconds(1.0);
    EXPECT_TRUE(hazard->activeSelf());
  }
}

}  // namespace
}  // namespace crank
