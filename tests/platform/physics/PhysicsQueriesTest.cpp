/*
 * Checks rays, sphere casts and line casts against shapes whose surfaces can be worked out by
 * hand. QueryScene holds a ground, a wall on its own layer, a trigger zone in front of it and a
 * mesh ramp to the side, and is used for filtering and ordering. The later tests build their own
 * worlds to compare hit points, distances and normals with the exact surface of each shape. No
 * frames are run after loading, so queries see the objects where the scene put them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace {

constexpr int kWallLayer = 9;

struct QueryScene : ::testing::Test {
  TestWorld w{50.0f};
  void SetUp() override {
    w.load("s", [](Runtime& rt) {
      makeGround(rt);
      auto& wall = rt.CreateObject("wall");
      wall.setLayer(kWallLayer);
      wall.transform().setPosition(Vec3(0, 1, 5));
      // Half the depth is 0.25, so the wall's near face is at z = 4.75 and its sides are at x = -2
      // and 2.
      wall.AddComponent<BoxCollider>().size = Vec3(4, 2, 0.5f);
      // Spans z = 1.5 to 2.5, so a ray along +Z from the origin meets it before the wall.
      makeTrigger(rt, "zone", "SlopeEnter", Vec3(0, 1, 2), Vec3(4, 2, 1));
      auto& ramp = rt.CreateObject("ramp");
      ramp.transform().setPosition(Vec3(10, 0, 0));
      auto& mesh = ramp.AddComponent<MeshCollider>();
      // A slope that rises from y = 0 at z = -1 to y = 1 at z = 1, made of two triangles that
      // share the diagonal from vertex 0 to vertex 2.
      mesh.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}};
      mesh.triangles = {0, 2, 1, 0, 3, 2};
    });
  }
};

// With triggers included and every layer allowed, the zone is nearest. With just the wall's layer
// in the mask, the zone is filtered out and the wall is hit again. The Default mask leaves
// nothing, because the level ray passes above the ground.
TEST_F(QueryScene, RayIgnoresLayersOutsideTheMaskAndTriggersByDefault) {
  const Vec3 from(0, 1, 0), ahead(0, 0, 1);
  struct Case {
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: nothing hit
  } cases[] = {
      {Layers::AllMask, QueryTriggerInteraction::Ignore, "wall"},
      {Layers::maskOf(kWallLayer), QueryTriggerInteraction::Ignore, "wall"},
      {Layers::maskOf(Layers::Default), QueryTriggerInteraction::Ignore, nullptr},
      {Layers::AllMask, QueryTriggerInteraction::Collide, "zone"},
      {Layers::maskOf(kWallLayer), QueryTriggerInteraction::Collide, "wall"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast(from, ahead, &hit, 20.0f, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(any) << c.mask;
      continue;
    }
    ASSERT_TRUE(any) << c.expected;
    EXPECT_EQ(hit.gameObject->name(), c.expected);
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, ahead, &hit, 20.0f));
  EXPECT_NEAR(hit.distance, 4.75f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.75f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(from, ahead, &hit, 4.0f)) << "too short";
}

TEST_F(QueryScene, RaycastAllSortsAndSphereCastAndLinecastHitWhatIsThere) {
  auto hits = Physics::RaycastAll(Vec3(0, 1, -1), Vec3(0, 0, 1), 20.0f, Layers::AllMask,
                                  QueryTriggerInteraction::Collide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "zone");
  EXPECT_EQ(hits[1].gameObject->name(), "wall");

  RaycastHit hit;
  // Passes beside the wall's edge as a ray but not as a fat sphere.
  EXPECT_FALSE(Physics::Raycast(Vec3(2.3f, 1, 0), Vec3(0, 0, 1), &hit, 20.0f));
  // The ray at x = 2.3 misses the wall's side by 0.3, which is less than the sphere's radius of
  // 0.5.
  ASSERT_TRUE(Physics::SphereCast(Vec3(2.3f, 1, 0), 0.5f, Vec3(0, 0, 1), &hit, 20.0f));
  EXPECT_EQ(hit.gameObject->name(), "wall");

  EXPECT_TRUE(Physics::Linecast(Vec3(0, 1, 0), Vec3(0, 1, 8)));
  // This segment crosses the zone but ends before the wall at 4.75, so it also shows that line
  // casts pass through triggers by default.
  EXPECT_FALSE(Physics::Linecast(Vec3(0, 1, 0), Vec3(0, 1, 4)));

  ASSERT_TRUE(Physics::Raycast(Vec3(10, 5, 0), Vec3(0, -1, 0), &hit, 10.0f));
  EXPECT_EQ(hit.gameObject->name(), "ramp");
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);  // halfway up the slope
  EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0), &hit));  // no direction, no hit
}

TEST(PhysicsQueries, EachShapeIsHitWhereItsSurfaceIs) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    auto place = [&](const char* name, float x) -> GameObject& {
      auto& o = rt.CreateObject(name);
      o.transform().setPosition(Vec3(x, 0, 0));
      return o;
    };
    place("sphere", 0).AddComponent<SphereCollider>().radius = 0.5f;
    auto& capsule = place("capsule", 10).AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 2.0f;
    capsule.direction = 0;  // lying along X
    auto& hull = place("hull", 20).AddComponent<MeshCollider>();
    // A pyramid with its tip at 0.8 over the middle and a base reaching 1 to each side. Halfway
    // out, at x = 20.5, its surface is at 0.4.
    hull.vertices = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 0.8f, 0}};
    hull.convex = true;
    auto& scaled = place("scaled", 30);
    scaled.transform().setLocalScale(Vec3(2));
    // The scale applies to the offset as well: the centre moves to 0.25 * 2 = 0.5, and half the
    // doubled height is 1, so the top is at 1.5.
    scaled.AddComponent<BoxCollider>().center = Vec3(0, 0.25f, 0);  // 2 high, from -0.5 to 1.5
  });
  // The capsule is hit 0.5 off its middle, where the top is still level, so its height there
  // equals the radius.
  const struct {
    float x;
    const char* name;
    float top;
  } cases[] = {{0, "sphere", 0.5f}, {10.5f, "capsule", 0.3f}, {20.5f, "hull", 0.4f}, {30, "scaled", 1.5f}};
  for (const auto& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(c.x, 5, 0), Vec3(0, -1, 0), &hit, 10.0f)) << c.name;
    EXPECT_EQ(hit.gameObject->name(), c.name);
    EXPECT_NEAR(hit.point.y, c.top, 2e-3f) << c.name;
    EXPECT_NEAR(hit.distance, 5.0f - c.top, 2e-3f) << c.name;
    EXPECT_TRUE(Physics::SphereCast(Vec3(c.x, 5, 0), 0.1f, Vec3(0, -1, 0), &hit, 10.0f)) << c.name;
  }
}

TEST(PhysicsQueries, RaysMeetLongAndTurnedBoxesExactly) {
  TestWorld w(50.0f);
  w.load("s", [](Runtime& rt) {
    auto& road = rt.CreateObject("road");
    road.transform().setPosition(Vec3(0, -3, 85));
    road.AddComponent<BoxCollider>().size = Vec3(14, 6, 230);  // top at y = 0
    auto& tilted = rt.CreateObject("tilted");
    tilted.transform().setPositionAndRotation(Vec3(40, 0, 0), math::fromEuler(Vec3(0, 0, 30)));
    tilted.AddComponent<BoxCollider>().size = Vec3(4, 1, 4);
  });
  // The road runs from z = -30 to 200. Sampling along it shows whether precision holds far from
  // the box's centre.
  for (float z = -25.0f; z < 200.0f; z += 12.5f) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(3, 0.5f, z), Vec3(0.05f, -1, 0.1f), &hit, 1.0f)) << z;
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f) << z;
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f) << z;
  }
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(40, 5, 0), Vec3(0, -1, 0), &hit, 10.0f));
  const Vec3 up = math::fromEuler(Vec3(0, 0, 30)) * Vec3(0, 1, 0);
  EXPECT_NEAR(glm::dot(hit.normal, up), 1.0f, 1e-5f);
  // Measured straight up, the half thickness of 0.5 stretches by 1 / cos(30°), to about 0.577.
  EXPECT_NEAR(hit.point.y, 0.5f / std::cos(30.0f * math::kDeg2Rad), 1e-4f);
  // The road fills y = -6 to 0, so this ray begins and ends inside it without crossing a face.
  EXPECT_FALSE(Physics::Raycast(Vec3(0, -1, 0), Vec3(0, -1, 0), &hit, 1.0f)) << "starting inside";
}

}  // namespace
}  // namespace crank::test
