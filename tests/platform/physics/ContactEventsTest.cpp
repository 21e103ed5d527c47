/*
 * Checks which objects hear about triggers and contacts, how often, and with what data. Each test
 * builds a scene, attaches components that record callbacks, runs the world for a while and then
 * examines the record. Log lines have the form "car trigger+ gate", with the listener first and
 * the other object last, so counting equal lines counts events.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace {

int countOf(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// A two-collider "vehicle" slides through a checkpoint volume twice; each pass is one entry.
TEST(ContactEvents, TriggerReportsOneEnterPerEntryToBothSidesInCreationOrder) {
  TestWorld w(50.0f);
  std::vector<std::string> log;
  w.load("s", [&](Runtime& rt) {
    auto& gate = makeTrigger(rt, "gate", "CheckPoint", Vec3(0, 0, 10), Vec3(4, 4, 1));
    logCallbacks(gate, log, "gate");
    auto& car = makeBox(rt, "car", Vec3(0, 0, 0), Vec3(1, 0.5f, 2));
    car.AddComponent<BoxCollider>().center = Vec3(0, 0.6f, 0);  // a second part
    // There is no ground here, so gravity would pull the car down out of the gate's path.
    car.GetComponent<Rigidbody>()->useGravity = false;
    logCallbacks(car, log, "car");
  });
  auto* car = w.rt().Find("car");
  auto* rb = car->GetComponent<Rigidbody>();
  rb->setVelocity(Vec3(0, 0, 10));
  // At 10 units per second the car covers about 20 units, well past the gate, which spans z = 9.5
  // to 10.5. Its two colliders must still produce a single enter and a single exit.
  w.seconds(2.0);  // through the gate, out the other side
  EXPECT_EQ(countOf(log, "car trigger+ gate"), 1);
  EXPECT_EQ(countOf(log, "gate trigger+ car"), 1);
  EXPECT_EQ(countOf(log, "car trigger- gate"), 1);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "gate trigger+ car");  // the volume was made first
  EXPECT_EQ(w.rt().Find("gate")->tag(), "CheckPoint");
  // Only the position is reset; the car keeps its velocity and passes through the gate a second
  // time.
  car->transform().setPosition(Vec3(0, 0, 0));
  w.seconds(2.0);
  EXPECT_EQ(countOf(log, "car trigger+ gate"), 2);
  EXPECT_EQ(countOf(log, "car trigger- gate"), 2);
}

TEST(ContactEvents, ContactsReachTheBodyObjectOfAChildColliderAndEndOnSeparation) {
  TestWorld w(50.0f);
  std::vector<std::string> log;
  w.load("s", [&](Runtime& rt) {
    auto& ground = makeGround(rt);
    ground.setTag("Props");
    logCallbacks(ground, log, "ground");
    auto& bike = rt.CreateObject("bike");
    bike.transform().setPosition(Vec3(0, 2, 0));
    bike.AddComponent<Rigidbody>();
    logCallbacks(bike, log, "bike");
    // The wheel has a collider but no Rigidbody, so it belongs to the bike's body. Both hear of
    // the contact, while the ground is told of the wheel, the object that owns the collider.
    auto& wheel = rt.CreateObject("wheel", &bike.transform());
    wheel.AddComponent<SphereCollider>().radius = 0.4f;
    logCallbacks(wheel, log, "wheel");
  });
  // The wheel's underside starts at 1.6 and takes about 0.6 s to fall, leaving time to settle.
  w.seconds(1.5);
  EXPECT_EQ(countOf(log, "wheel contact+ ground"), 1);
  EXPECT_EQ(countOf(log, "bike contact+ ground"), 1);
  EXPECT_EQ(countOf(log, "ground contact+ wheel"), 1);
  EXPECT_EQ(countOf(log, "bike contact- ground"), 0) << "resting contact holds";
  w.rt().Find("bike")->GetComponent<Rigidbody>()->setVelocity(Vec3(0, 8, 0));
  w.seconds(0.5);
  EXPECT_EQ(countOf(log, "bike contact- ground"), 1);
}

TEST(ContactEvents, CollisionCarriesPointNormalAndOtherObject) {
  TestWorld w(50.0f);
  Collision seen;
  struct Grab : Component {
    // Has to be set before the first contact, because the callback writes through it.
    Collision* out;
    void OnCollisionEnter(const Collision& c) override { *out = c; }
  };
  w.load("s", [&](Runtime& rt) {
    makeGround(rt).setTag("Ground");
    makeBox(rt, "crate", Vec3(1, 1, 0)).AddComponent<Grab>().out = &seen;
  });
  w.seconds(1.0);
  ASSERT_NE(seen.gameObject, nullptr);
  EXPECT_EQ(seen.gameObject->tag(), "Ground");
  EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f);  // from the ground up into the crate
  EXPECT_NEAR(seen.point.y, 0.0f, 0.05f);
}

TEST(ContactEvents, DestroyingAnObjectInsideAVolumeSendsNothingAfterwards) {
  TestWorld w(50.0f);
  std::vector<std::string> log;
  w.load("s", [&](Runtime& rt) {
    logCallbacks(makeTrigger(rt, "zone", "GameFail", Vec3(0), Vec3(10)), log, "zone");
    makeBox(rt, "crate", Vec3(0)).GetComponent<Rigidbody>()->useGravity = false;
  });
  w.frames(2);
  EXPECT_EQ(countOf(log, "zone trigger+ crate"), 1);
  w.rt().Destroy(*w.rt().Find("crate"));
  w.frames(3);
  // The single line is the enter; destroying the crate must not add an exit.
  EXPECT_EQ(log.size(), 1u);
  // The zone still exists but has no Rigidbody, so it does not count as a body.
  EXPECT_EQ(PhysicsWorld::of(w.rt()).bodyCount(), 0);
}

}  // namespace
}  // namespace crank::test
