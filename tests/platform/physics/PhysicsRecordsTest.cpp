#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace {

// A destroyed body's or collider's handle must find nothing, also once a new record has taken
// over its slot.
TEST(PhysicsRecords, HandleOfADestroyedBodyOrColliderFindsNothing) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    makeBox(rt, "crate", Vec3(0, 2, 0));
  });
  PhysicsWorld& pw = PhysicsWorld::of(w.rt());
  GameObject* crate = w.rt().Find("crate");
  const BodyHandle body = crate->GetComponent<Rigidbody>()->handle();
  const ColliderHandle collider = crate->GetComponent<BoxCollider>()->handle();
  ASSERT_TRUE(pw.contains(body));
  ASSERT_TRUE(pw.contains(collider));
  w.frames(2);

  w.rt().Destroy(*crate);
  w.frames(1);
  EXPECT_FALSE(pw.contains(body));
  EXPECT_EQ(pw.body(body), nullptr);
  EXPECT_FALSE(pw.contains(collider));
  EXPECT_EQ(pw.collider(collider), nullptr);
  EXPECT_EQ(pw.bodyCount(), 0);

  GameObject& next = makeBox(w.rt(), "next", Vec3(0, 2, 0));
  const BodyHandle reused = next.GetComponent<Rigidbody>()->handle();
  EXPECT_EQ(reused.index, body.index) << "the freed slot is used again";
  EXPECT_NE(reused.generation, body.generation);
  EXPECT_TRUE(pw.contains(reused));
  EXPECT_FALSE(pw.contains(body));
  EXPECT_EQ(pw.body(BodyHandle{}), nullptr);
  w.frames(5);
  EXPECT_LT(next.transform().position().y, 2.0f) << "the new body simulates";
}

// Reading a body answers from what the world has; the Bullet objects are made at the world's
// own points (here: a query), yet a fresh body already reports the mass layout it will get.
TEST(PhysicsRecords, ReadingABodyBuildsNothingButReportsItsUpcomingLayout) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    auto& root = rt.CreateObject("root");
    root.transform().setPosition(Vec3(0, 5, 0));
    root.AddComponent<Rigidbody>().mass = 2.0f;
    auto& arm = rt.CreateObject("arm", &root.transform());
    arm.transform().setLocalPosition(Vec3(2, 0, 0));
    arm.AddComponent<BoxCollider>().size = Vec3(1, 2, 3);
  });
  PhysicsWorld& pw = PhysicsWorld::of(w.rt());
  const Rigidbody& rb = *w.rt().Find("root")->GetComponent<Rigidbody>();
  const Vec3 com = rb.centerOfMass();
  const Vec3 worldCom = rb.worldCenterOfMass();
  const Vec3 inertia = rb.inertiaTensor();
  EXPECT_EQ(rb.velocity(), Vec3(0.0f));
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_EQ(pw.bulletObjectCount(), 0) << "a getter built something";

  RaycastHit hit;
  EXPECT_TRUE(pw.raycast(Vec3(2, 10, 0), Vec3(0, -1, 0), 20, &hit));
  EXPECT_EQ(pw.bulletObjectCount(), 2);
  EXPECT_EQ(rb.centerOfMass(), com);
  EXPECT_EQ(rb.worldCenterOfMass(), worldCom);
  EXPECT_EQ(rb.inertiaTensor(), inertia);
  EXPECT_NEAR(com.x, 2.0f, 1e-5f);
  // A 2 kg box of 1 x 2 x 3: m/12 (h^2 + d^2) about each axis.
  EXPECT_NEAR(inertia.x, 2.0f / 12.0f * (4.0f + 9.0f), 0.15f);
  EXPECT_NEAR(inertia.z, 2.0f / 12.0f * (1.0f + 4.0f), 0.15f);
}

}  // namespace
}  // namespace crank::test
