/*
 * Builds single scenery objects out of a few primitive shapes. Objects with several parts get a
 * holder that carries position, yaw and scale, and their parts are laid out around its origin in
 * the holder's own units; slabs, rocks, bushes and hills are one shape placed directly under the
 * parent. Variation comes from the caller's SceneryRandom, so the number and order of draws here
 * affect whatever the caller places next.
 */
#include "level/SceneryKit.h"

#include <algorithm>
#include <cmath>

#include "level/VisualShape.h"
#include "platform/engine/Runtime.h"

namespace crank {

// One factor scales all three channels, so the hue holds unless a channel hits the clamp. An
// amount of 0.18 gives a factor between 0.82 and 1.18; alpha is left alone.
Color SceneryRandom::vary(const Color& c, float amount) {
  const float k = 1.0f + range(-amount, amount);
  return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

namespace scenery {

namespace {

constexpr Color kBark{0.4f, 0.27f, 0.16f, 1.0f};
constexpr Color kLeaves{0.28f, 0.55f, 0.22f, 1.0f};
constexpr Color kPine{0.13f, 0.36f, 0.2f, 1.0f};
constexpr Color kCactus{0.3f, 0.55f, 0.3f, 1.0f};
constexpr Color kSnow{0.95f, 0.96f, 1.0f, 1.0f};
constexpr Color kCloud{1.0f, 1.0f, 1.0f, 1.0f};
// Body diagonal of a cube turned upright: Z by 45 degrees, then X by atan(1 / sqrt 2).
constexpr float kCornerUpX = -35.264f;
constexpr float kCornerUpZ = 45.0f;
// Half of the square root of 3: a cube standing on a corner reaches this many sides above and
// below its centre.
constexpr float kHalfDiagonal = 0.866f;  // of a unit cube

// Parts added under the holder inherit its scale in both size and offset, so a tree at scale 2 has
// its crown twice as big and twice as high, still touching the trunk.
GameObject& holder(Runtime& rt, Transform& parent, const char* name, const Vec3& at, float yaw, const Vec3& scale) {
  GameObject& g = rt.CreateObject(name, &parent);
  g.transform().setLocalPosition(at);
  g.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
  g.transform().setLocalScale(scale);
  return g;
}

void part(Runtime& rt, GameObject& g, const char* name, const VisualShapeLook& look) {
  visualShape(rt, &g.transform(), name, look);
}

// Works on a copy, so the look passed in keeps its own shadow setting.
VisualShapeLook far(VisualShapeLook s) {
  s.castShadows = false;  // too far or too big to be worth the shadow pass
  return s;
}

}  // namespace

void slab(Runtime& rt, Transform& parent, float x0, float x1, float z0, float z1, float top, const Color& c,
          const std::string& material) {
  // An empty or reversed rectangle draws nothing instead of a box with a negative size.
  if (x1 <= x0 || z1 <= z0) return;
  constexpr float kThick = 1.0f;
  // The centre sits half the thickness below the asked height, so the upper face lands on it: top
  // 0.35 puts the centre at -0.15.
  visualShape(rt, &parent, "Ground",
              far({MeshShape::Box, {(x0 + x1) * 0.5f, top - kThick * 0.5f, (z0 + z1) * 0.5f}, {x1 - x0, kThick, z1 - z0},
                   c, material}));
}

void roundTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd) {
  GameObject& g = holder(rt, parent, "Tree", at, rnd.range(0.0f, 360.0f), Vec3(scale));
  part(rt, g, "Trunk", {MeshShape::Box, {0, 1.4f, 0}, {0.4f, 2.8f, 0.4f}, kBark, "bark"});
  // The crown spans 2.15 to 5.05 in height and so swallows the top of the trunk, which ends at
  // 2.8.
  part(rt, g, "Crown", {MeshShape::Sphere, {0, 3.6f, 0}, {3.2f, 2.9f, 3.2f}, rnd.vary(kLeaves, 0.18f), "leaves"});
}

void pineTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd) {
  // The extra stretch of up to 1.4 is on height alone, so pines differ in slimness as well as
  // size.
  GameObject& g = holder(rt, parent, "Pine", at, rnd.range(0.0f, 360.0f), Vec3(scale, scale * rnd.range(1.0f, 1.4f), scale));
  part(rt, g, "Trunk", {MeshShape::Box, {0, 1.0f, 0}, {0.3f, 2.0f, 0.3f}, kBark, "bark"});
  const Color c = rnd.vary(kPine, 0.15f);
  // Two upright cubes, one above the other, read as the tiers of a conifer.
  part(rt, g, "Tier", {MeshShape::Box, {0, 2.6f, 0}, Vec3(2.6f), c, "leaves", {kCornerUpX, 0, kCornerUpZ}});
  // The lower tier reaches up to about 4.85 and this one down to about 3.04, so no gap opens
  // between them. The 30 degrees of yaw keep their edges from lining up.
  part(rt, g, "Top", {MeshShape::Box, {0, 4.6f, 0}, Vec3(1.8f), c, "leaves", {kCornerUpX, 30, kCornerUpZ}});
}

void palmTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd) {
  GameObject& g = holder(rt, parent, "Palm", at, rnd.range(0.0f, 360.0f), Vec3(scale));
  part(rt, g, "Trunk", {MeshShape::Box, {0, 2.6f, 0}, {0.35f, 5.4f, 0.35f}, kBark, "bark", {0, 0, 6}});
  // Each bar runs through the trunk's top and sticks out on both sides, so three bars at 0, 60 and
  // 120 degrees read as six leaves. The 18 degree pitch raises one end and lowers the other.
  for (int i = 0; i < 3; ++i)
    part(rt, g, "Frond", {MeshShape::Box, {0, 5.3f, 0}, {0.9f, 0.12f, 4.2f}, rnd.vary(kLeaves, 0.1f), "leaves",
                          {18, 60.0f * static_cast<float>(i), 0}});
}

void cactus(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd) {
  GameObject& g = holder(rt, parent, "Cactus", at, rnd.range(0.0f, 360.0f), Vec3(scale));
  const Color c = rnd.vary(kCactus, 0.12f);
  part(rt, g, "Stem", {MeshShape::Capsule, {0, 1.7f, 0}, {0.6f, 3.6f, 0.6f}, c, "leaves"});
  // One bar through the stem makes both arms.
  part(rt, g, "Arms", {MeshShape::Box, {0, 2.3f, 0}, {1.8f, 0.35f, 0.35f}, c, "leaves"});
}

void rock(Runtime& rt, Transform& parent, const Vec3& at, float scale, const Color& c, SceneryRandom& rnd) {
  // The centre is 0.2 of the scale above the ground while half the height is at least 0.25 of it,
  // so the base is sunk even before the tilt.
  visualShape(rt, &parent, "Rock",
              {MeshShape::Box, at + Vec3(0, scale * 0.2f, 0),
               Vec3(scale * rnd.range(0.8f, 1.3f), scale * rnd.range(0.5f, 0.9f), scale * rnd.range(0.8f, 1.3f)),
               rnd.vary(c, 0.12f), "rock", {rnd.range(-20.f, 20.f), rnd.range(0.f, 360.f), rnd.range(-25.f, 25.f)}});
}

void bush(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd) {
  // Spans from 0.2 of the scale below the ground to 0.8 above it.
  visualShape(rt, &parent, "Bush",
              {MeshShape::Sphere, at + Vec3(0, scale * 0.3f, 0), Vec3(scale * 1.6f, scale, scale * 1.4f),
               rnd.vary(kLeaves, 0.2f), "leaves"});
}

void hill(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, const Color& c,
          const std::string& material) {
  // Only the top fifth of the dome shows, so its rim meets the ground at a shallow angle.
  const float h = height * 1.7f;
  // For height 10 the sphere is 17 tall with its centre at 1.5, so it runs from -7 to 10 and its
  // top is exactly the asked height.
  visualShape(rt, &parent, "Hill",
              far({MeshShape::Sphere, at + Vec3(0, height - h * 0.5f, 0), {width, h, width * 0.8f}, c, material}));
}

void mountain(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, const Color& c, bool snow,
              SceneryRandom& rnd) {
  const float side = width / 1.6f;  // an upright cube's waist is about 1.6 sides across
  // Width 320 gives a side of 200, whose corner would stand 173.2 high; for height 100 the factor
  // is about 0.577. It goes on the holder because a scale on the cube itself would act along its
  // tilted axes. The cube is centred on the ground, so its lower half is buried.
  const float flatten = height / (side * kHalfDiagonal);
  GameObject& g = holder(rt, parent, "Mountain", at, rnd.range(0.0f, 360.0f), {1.0f, flatten, 1.0f});
  part(rt, g, "Peak", far({MeshShape::Box, Vec3(0), Vec3(side), c, "rock", {kCornerUpX, 0, kCornerUpZ}}));
  if (snow) {
    // The cap is a smaller cube with the same tilt, moved up until its tip meets the peak's. The
    // extra 0.5 lifts its faces clear of the rock, which would otherwise lie in the same planes
    // and flicker.
    const float cap = side * 0.32f;
    part(rt, g, "Snow", far({MeshShape::Box, {0, (side - cap) * kHalfDiagonal + 0.5f, 0}, Vec3(cap), kSnow, "snow",
                             {kCornerUpX, 0, kCornerUpZ}}));
  }
}

void mesa(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, SceneryRandom& rnd) {
  const Color c = rnd.vary({0.72f, 0.42f, 0.26f, 1.0f}, 0.1f);
  GameObject& g = holder(rt, parent, "Mesa", at, rnd.range(0.0f, 360.0f), Vec3(1.0f));
  part(rt, g, "Base", far({MeshShape::Box, {0, height * 0.3f, 0}, {width, height * 0.6f, width * 0.7f}, c, "rock"}));
  // Sits exactly on the base, from 0.6 to 1.0 of the height. Shifted sideways it spans -0.2 to 0.4
  // of the width, still inside the base's -0.5 to 0.5.
  part(rt, g, "Top", far({MeshShape::Box, {width * 0.1f, height * 0.8f, 0}, {width * 0.6f, height * 0.4f, width * 0.45f},
                          rnd.vary(c, 0.08f), "rock"}));
}

void cloud(Runtime& rt, Transform& parent, const Vec3& at, float size, SceneryRandom& rnd) {
  GameObject& g = holder(rt, parent, "Cloud", at, rnd.range(0.0f, 360.0f), Vec3(size));
  part(rt, g, "Puff", far({MeshShape::Sphere, Vec3(0), {3.0f, 1.0f, 1.8f}, kCloud, ""}));
  part(rt, g, "PuffSide", far({MeshShape::Sphere, {1.3f, -0.15f, 0.2f}, {2.0f, 0.75f, 1.4f}, kCloud, ""}));
}

void building(Runtime& rt, Transform& parent, const Vec3& at, const Vec3& size, float yaw, SceneryRandom& rnd) {
  static constexpr Color kFacades[] = {{0.72f, 0.7f, 0.66f, 1}, {0.6f, 0.42f, 0.34f, 1}, {0.55f, 0.6f, 0.66f, 1},
                                       {0.82f, 0.78f, 0.68f, 1}, {0.45f, 0.48f, 0.52f, 1}};
  // Truncation turns the draw into an index from 0 to 4, and the bound stays under 5 so that no
  // draw can pass the end. A new facade needs a higher bound.
  const Color c = rnd.vary(kFacades[static_cast<int>(rnd.range(0.0f, 4.99f))], 0.08f);
  GameObject& g = holder(rt, parent, "Building", at, yaw, Vec3(1.0f));
  part(rt, g, "Block", {MeshShape::Box, {0, size.y * 0.5f, 0}, size, c, rnd.chance(0.5f) ? "brick" : "concrete"});
  // Only the low blocks, whose roofs are seen from the track, get a plant room on top.
  if (size.y < 40.0f)
    part(rt, g, "Roof", {MeshShape::Box, {0, size.y + 0.4f, 0}, {size.x * 0.5f, 0.8f, size.z * 0.4f},
                       {0.35f, 0.36f, 0.38f, 1}, "metal"});
}

void boat(Runtime& rt, Transform& parent, const Vec3& at, float yaw, SceneryRandom& rnd) {
  static constexpr Color kHulls[] = {{0.85f, 0.2f, 0.15f, 1}, {0.15f, 0.3f, 0.6f, 1}, {0.95f, 0.95f, 0.95f, 1}};
  GameObject& g = holder(rt, parent, "Boat", at, yaw, Vec3(rnd.range(0.8f, 1.6f)));
  // With the origin at water level the hull runs from -0.3 to 0.9 before scaling, so it sits in
  // the water. The hull colour is picked like a facade, with 2.99 for three entries.
  part(rt, g, "Hull", {MeshShape::Box, {0, 0.3f, 0}, {3.0f, 1.2f, 9.0f}, kHulls[static_cast<int>(rnd.range(0.f, 2.99f))],
                       "planks"});
  part(rt, g, "Bow", {MeshShape::Wedge, {0, 0.3f, 5.5f}, {3.0f, 1.2f, 2.0f}, {0.9f, 0.9f, 0.9f, 1}, "", {180, 0, 0}});
  part(rt, g, "Cabin", {MeshShape::Box, {0, 1.5f, -1.0f}, {2.2f, 1.4f, 3.0f}, {0.95f, 0.95f, 0.92f, 1}, ""});
}

void crane(Runtime& rt, Transform& parent, const Vec3& at, float yaw) {
  constexpr Color kCrane{0.95f, 0.65f, 0.1f, 1};
  GameObject& g = holder(rt, parent, "Crane", at, yaw, Vec3(1.0f));
  part(rt, g, "Tower", {MeshShape::Box, {0, 14, 0}, {1.6f, 28, 1.6f}, kCrane, "metal"});
  // Runs from 7 behind the tower to 23 in front of it, so the holder's yaw decides where the long
  // arm points.
  part(rt, g, "Jib", {MeshShape::Box, {0, 27.5f, 8}, {1.2f, 1.2f, 30}, kCrane, "metal"});
  part(rt, g, "Cab", {MeshShape::Box, {0, 25.5f, 0}, {2.4f, 2.2f, 2.4f}, {0.9f, 0.9f, 0.9f, 1}, ""});
}

void lighthouse(Runtime& rt, Transform& parent, const Vec3& at) {
  GameObject& g = holder(rt, parent, "Lighthouse", at, 0.0f, Vec3(1.0f));
  part(rt, g, "Tower", {MeshShape::Capsule, {0, 9, 0}, {3.2f, 18, 3.2f}, {0.95f, 0.95f, 0.95f, 1}, "stripes"});
  part(rt, g, "Lamp", {MeshShape::Sphere, {0, 18.5f, 0}, Vec3(2.2f), {1.0f, 0.9f, 0.5f, 1}, "glow"});
}

void streetLamp(Runtime& rt, Transform& parent, const Vec3& at) {
  GameObject& g = holder(rt, parent, "Lamp", at, 0.0f, Vec3(1.0f));
  part(rt, g, "Post", {MeshShape::Box, {0, 2.5f, 0}, {0.16f, 5.0f, 0.16f}, {0.25f, 0.26f, 0.28f, 1}, "metal"});
  part(rt, g, "Light", {MeshShape::Sphere, {0, 5.1f, 0}, Vec3(0.5f), {1.0f, 0.92f, 0.7f, 1}, "glow"});
}

void fence(Runtime& rt, Transform& parent, const Vec3& a, const Vec3& b, const Color& c) {
  const Vec3 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // Too short to show, and it also covers two equal points, which have no direction.
  if (length < 1.0f) return;
  // Turns the holder's z axis from a towards b, so the rail and posts need only a z offset. There
  // is no pitch: the rail stays level at the mean height of both ends.
  const float yaw = std::atan2(d.x, d.z) * 180.0f / math::kPi;
  GameObject& g = holder(rt, parent, "Fence", (a + b) * 0.5f, yaw, Vec3(1.0f));
  part(rt, g, "Rail", {MeshShape::Box, {0, 0.9f, 0}, {0.08f, 0.14f, length}, c, "planks"});
  constexpr float kSpacing = 8.0f;
  // Counts gaps, not posts: 20 m gives 2 gaps and posts at -10, 0 and 10, so real gaps are 8 m or
  // wider. Under 8 m the count is 0, and the max below avoids dividing by zero.
  const int posts = static_cast<int>(length / kSpacing);
  for (int i = 0; i <= posts; ++i)
    part(rt, g, "Post", {MeshShape::Box, {0, 0.6f, -length * 0.5f + length * static_cast<float>(i) / std::max(posts, 1)},
                         {0.16f, 1.2f, 0.16f}, c, "planks"});
}

}  // namespace scenery
}  // namespace crank
