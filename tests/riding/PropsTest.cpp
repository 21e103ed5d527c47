#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "riding/PropsCollision.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// A body floating into a prop at walking pace; returns its velocity just after the touch.
Vec3 runInto(float mass, const char* tag) {
  test::TestWorld world{50.0f};
  Rigidbody* body = nullptr;
  world.load("props", [&](Runtime& rt) {
    GameObject& prop = rt.CreateObject("crate");
    prop.transform().setPosition({0.0f, 0.0f, 3.0f});
    prop.AddComponent<BoxCollider>();
    prop.AddComponent<PropsCollision>().force = 5.0f;

    GameObject& rider = rt.CreateObject("rider");
    rider.setTag(tag);
    rider.AddComponent<BoxCollider>().size = Vec3(0.6f, 1.0f, 1.0f);
    body = &rider.AddComponent<Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeRotation;
  });
  body->setVelocity({0.0f, 0.0f, 2.0f});
  // Stops at the first push sideways (or a while after the touch, when none came).
  world.until([&] { return std::fabs(body->velocity().x) > 0.5f; }, 2.0);
  return body->velocity();
}

TEST(PropsCollision, ShovesEveryPlayerLeftByTheSameSpeedWhateverItsMass) {
  for (float mass : {20.0f, 400.0f}) {
    const Vec3 v = runInto(mass, "Player");
    EXPECT_NEAR(v.x, -5.0f, 0.25f) << "mass " << mass;
  }
  EXPECT_NEAR(runInto(20.0f, "Untagged").x, 0.0f, 0.01f) << "only the player is shoved";
}

}  // namespace
}  // namespace crank
