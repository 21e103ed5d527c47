/*
 * Checks rigid bodies against simple mechanics: falling, forces, turning, kinematic motion and
 * removal from the physics world. Most tests load a small scene at 50 frames per second, change a
 * body through its Rigidbody or its transform, run some frames and compare the result with a value
 * worked out by hand. Gravity and angular drag are switched off where they would blur that value.
 * Some checks read the body or cast a ray before any frame runs, to show that a change takes
 * effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace {

TEST(Rigidbody, FallsLandsAndRestsWithTransformFollowing) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    makeBox(rt, "crate", Vec3(0, 3, 0));
  });
  GameObject* crate = w.rt().Find("crate");
  w.seconds(0.2);
  // After 0.2 s the fall is about 0.5 * 9.81 * 0.04 = 0.2, so the crate should be near 2.8.
  const float fallen = crate->transform().position().y;
  EXPECT_LT(fallen, 3.0f);
  EXPECT_GT(fallen, 2.5f);
  w.seconds(3.0);
  // At rest the centre of a unit box is half a unit above the ground.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(crate->GetComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

TEST(Rigidbody, PoseSetFromCodeMovesTheBodyAtOnce) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    makeBox(rt, "crate", Vec3(0, 0.5f, 0));
  });
  GameObject* crate = w.rt().Find("crate");
  auto* rb = crate->GetComponent<Rigidbody>();
  w.frames(5);
  crate->transform().setPositionAndRotation(Vec3(10, 4, 2), math::fromEuler(Vec3(0, 90, 0)));
  // No frame has run since the transform was set, so the body itself must already have the new
  // pose.
  EXPECT_NEAR(glm::distance(rb->position(), Vec3(10, 4, 2)), 0.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::of(w.rt()).raycast(Vec3(10, 10, 2), Vec3(0, -1, 0), 20, &hit));
  EXPECT_EQ(hit.gameObject, crate);  // the broadphase knows the new place too
  w.frames(1);
  EXPECT_NEAR(crate->transform().position().x, 10.0f, 1e-3f);
  // The body must go on simulating from the new place: gravity lowers it while x stays at 10.
  EXPECT_LT(crate->transform().position().y, 4.0f);
}

// One step of 0.02 s after each way of pushing a 2 kg body along +X in free fall.
TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float amount;
    float expectedDv;
  } cases[] = {
      {ForceMode::Force, 100.0f, 100.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f, 10.0f * 0.02f},
      {ForceMode::Impulse, 4.0f, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 3.0f, 3.0f},
  };
  for (const Case& c : cases) {
    TestWorld w(50.0f);
    w.load("s", [](Runtime& rt) {
      makeBox(rt, "b", Vec3(0, 10, 0), Vec3(1), 2.0f).GetComponent<Rigidbody>()->useGravity = false;
    });
    auto* rb = w.rt().Find("b")->GetComponent<Rigidbody>();
    rb->AddForce(Vec3(c.amount, 0, 0), c.mode);
    w.frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
    // No force is added for this second frame, so the velocity must not grow further.
    w.frames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedDv, 1e-4f) << "continuous forces last one step";
  }
}

TEST(Rigidbody, RelativeForceAndTorqueUseTheBodyAxes) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    auto& b = makeBox(rt, "b", Vec3(0, 10, 0));
    b.transform().setRotation(math::fromEuler(Vec3(0, 90, 0)));  // forward is world +X
    b.GetComponent<Rigidbody>()->useGravity = false;
    b.GetComponent<Rigidbody>()->angularDrag = 0.0f;
  });
  auto* rb = w.rt().Find("b")->GetComponent<Rigidbody>();
  rb->AddRelativeForce(Vec3(0, 0, 1), ForceMode::VelocityChange);
  rb->AddRelativeTorque(Vec3(1, 0, 0), ForceMode::VelocityChange);  // about the body's right
  EXPECT_NEAR(glm::distance(rb->velocity(), Vec3(1, 0, 0)), 0.0f, 1e-5f);
  // The same quarter turn that points the body's forward along world +X points its right along
  // world -Z.
  EXPECT_NEAR(glm::distance(rb->angularVelocity(), Vec3(0, 0, -1)), 0.0f, 1e-5f);
}

TEST(Rigidbody, SlowMotionSlowsThePhysics) {
  auto fallAfterOneSecond = [](float scale) {
    TestWorld w(50.0f);
    w.load("s", [](Runtime& rt) { makeBox(rt, "b", Vec3(0, 100, 0)); });
    Time::setTimeScale(scale);
    w.seconds(1.0);
    return 100.0f - w.rt().Find("b")->transform().position().y;
  };
  const float normal = fallAfterOneSecond(1.0f);
  const float slow = fallAfterOneSecond(0.5f);
  EXPECT_NEAR(normal, 0.5f * 9.81f, 0.15f);
  // Distance falls with the square of time, so half the time gives a quarter of the drop, about
  // 1.23 instead of 4.9.
  EXPECT_NEAR(slow, 0.5f * 9.81f * 0.25f, 0.1f);  // half the game time has passed
  EXPECT_EQ(fallAfterOneSecond(0.0f), 0.0f);
}

TEST(Rigidbody, SameInputsGiveTheSameRun) {
  auto run = [] {
    TestWorld w(60.0f);
    w.load("s", [](Runtime& rt) {
      makeGround(rt);
      for (int i = 0; i < 6; ++i)
        makeBox(rt, "b" + std::to_string(i), Vec3(0.3f * i, 1 + 1.1f * i, 0.2f * i));
    });
    w.seconds(3.0);
    // The last box starts highest, at (1.5, 6.5, 1), so contacts among the boxes below can affect
    // where it ends. The comparison is exact, with no tolerance.
    return w.rt().Find("b5")->transform().position();
  };
  const Vec3 a = run(), b = run();
  EXPECT_EQ(a, b);
}

TEST(Rigidbody, DeactivatedDestroyedAndUnloadedBodiesLeaveTheWorld) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    makeBox(rt, "a", Vec3(0, 1, 0));
    makeBox(rt, "b", Vec3(3, 1, 0));
  });
  w.frames(1);
  auto& pw = PhysicsWorld::of(w.rt());
  EXPECT_EQ(pw.bodyCount(), 2);
  // The third object is the ground, which has a collider but no Rigidbody.
  EXPECT_EQ(pw.bulletObjectCount(), 3);
  GameObject* a = w.rt().Find("a");
  a->SetActive(false);
  EXPECT_EQ(pw.bulletObjectCount(), 2);
  // The ray stops at y = 0.8: low enough to have hit the box, whose top is near 1.5, but short of
  // the ground at 0.
  EXPECT_FALSE(pw.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 4.2f, nullptr));
  a->SetActive(true);
  w.frames(1);
  EXPECT_EQ(pw.bulletObjectCount(), 3);
  w.rt().Destroy(*w.rt().Find("b"));
  w.frames(1);
  EXPECT_EQ(pw.bodyCount(), 1);
  // The counts below are read without running another frame, so unloading has to clear the physics
  // world itself.
  w.rt().unloadScene();
  EXPECT_EQ(pw.bodyCount(), 0);
  EXPECT_EQ(pw.colliderCount(), 0);
  EXPECT_EQ(pw.bulletObjectCount(), 0);
}

TEST(Rigidbody, ChildCollidersJoinTheBodyAndCentreOfMassMovesTheTurningPoint) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    auto& root = rt.CreateObject("root");
    root.transform().setPosition(Vec3(0, 10, 0));
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.angularDrag = 0.0f;
    auto& arm = rt.CreateObject("arm", &root.transform());
    arm.transform().setLocalPosition(Vec3(2, 0, 0));
    arm.AddComponent<BoxCollider>();
  });
  auto* root = w.rt().Find("root");
  auto* rb = root->GetComponent<Rigidbody>();
  EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);  // all the volume is in the arm
  // Without this the body would turn about the arm at x = 2, and the root would swing round
  // instead of staying in place.
  rb->setCenterOfMass(Vec3(0));
  rb->setAngularVelocity(Vec3(0, 1, 0));
  w.seconds(math::kPi);  // half a turn about the root's own origin
  EXPECT_NEAR(glm::distance(root->transform().position(), Vec3(0, 10, 0)), 0.0f, 1e-3f);
  RaycastHit hit;
  // Half a turn carries the arm from x = 2 to x = -2, so the ray looks for it on the far side.
  ASSERT_TRUE(PhysicsWorld::of(w.rt()).raycast(Vec3(-2, 20, 0), Vec3(0, -1, 0), 20, &hit));
  EXPECT_EQ(hit.gameObject->name(), "arm");
  // The hit names the child that owns the collider, but the body it belongs to is the root's.
  EXPECT_EQ(hit.rigidbody, rb);
}

TEST(Rigidbody, SingleBoxTurnsAboutACentreOfMassMovedOffItsMiddle) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    auto& b = makeBox(rt, "b", Vec3(0, 10, 0));
    b.GetComponent<Rigidbody>()->useGravity = false;
    b.GetComponent<Rigidbody>()->angularDrag = 0.0f;
  });
  auto* box = w.rt().Find("b");
  auto* rb = box->GetComponent<Rigidbody>();
  rb->setCenterOfMass(Vec3(1, 0, 0));
  // Moving the centre of mass must not move the object; it changes only the point the body turns
  // about.
  EXPECT_NEAR(glm::distance(box->transform().position(), Vec3(0, 10, 0)), 0.0f, 1e-5f);
  rb->setAngularVelocity(Vec3(0, 1, 0));
  w.seconds(math::kPi);  // half a turn about (1, 10, 0)
  // The box's origin starts 1 to the left of the turning point at x = 1, so half a turn puts it 1
  // to the right, at x = 2.
  EXPECT_NEAR(glm::distance(box->transform().position(), Vec3(2, 10, 0)), 0.0f, 2e-3f);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::of(w.rt()).raycast(Vec3(2, 20, 0), Vec3(0, -1, 0), 20, &hit));
  EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f) << "the shape went round with it";
}

TEST(Rigidbody, KinematicBodyFollowsMovePositionAndPushes) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    makeGround(rt);
    auto& pusher = makeBox(rt, "pusher", Vec3(-2, 0.5f, 0));
    pusher.GetComponent<Rigidbody>()->isKinematic = true;
    makeBox(rt, "crate", Vec3(0, 0.5f, 0));
  });
  auto* pusher = w.rt().Find("pusher");
  auto* rb = pusher->GetComponent<Rigidbody>();
  for (int i = 1; i <= 50; ++i) {
    // A new target is given before each frame. The steps of 0.06 add up to 3 over 50 frames,
    // taking the pusher from x = -2 to 1.
    rb->MovePosition(Vec3(-2 + 0.06f * i, 0.5f, 0));
    w.frames(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
  // The pusher's leading face ends at x = 1.5, so a crate that was pushed has its centre beyond
  // that.
  EXPECT_GT(w.rt().Find("crate")->transform().position().x, 1.5f);
}

}  // namespace
}  // namespace crank::test
