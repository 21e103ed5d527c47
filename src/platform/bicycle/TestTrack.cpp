#include "platform/bicycle/TestTrack.h"

#include "platform/bicycle/VisualPart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace crank {

namespace {
const Color kGrass{0.35f, 0.55f, 0.3f, 1.0f};
const Color kConcrete{0.7f, 0.7f, 0.68f, 1.0f};
const Color kBrick{0.65f, 0.3f, 0.22f, 1.0f};

// A solid box whose top face is at `top`, spanning x0..x1 and z0..z1.
GameObject& slab(Runtime& rt, Transform& parent, const std::string& name, float x0, float x1,
                 float z0, float z1, float top, float thickness, const Color& color) {
  const Vec3 size(x1 - x0, thickness, z1 - z0);
  GameObject& o = VisualPart::add(rt, parent, name, MeshShape::Box, size, color,
                                  Vec3((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2));
  o.AddComponent<BoxCollider>().size = size;
  return o;
}
}  // namespace

GameObject& TestTrack::build(Runtime& rt) {
  GameObject& root = rt.CreateObject("test_track");
  Transform& t = root.transform();
  // The ground is as deep as the pit, so that the pit has walls to climb out over.
  const float lane = kLaneHalfWidth, side = kGroundHalfWidth;
  slab(rt, t, "ground_left", -side, -lane, kGroundStart, kGroundEnd, 0.0f, kPitDepth, kGrass);
  slab(rt, t, "ground_right", lane, side, kGroundStart, kGroundEnd, 0.0f, kPitDepth, kGrass);
  slab(rt, t, "ground_start", -lane, lane, kGroundStart, kRampEnd, 0.0f, kPitDepth, kGrass);
  slab(rt, t, "ground_landing", -lane, lane, kGapEnd, kGroundEnd, 0.0f, kPitDepth, kGrass);
  slab(rt, t, "pit_floor", -lane, lane, kRampEnd, kGapEnd, -kPitDepth, 1.0f, kGrass);

  // The ramp: a wedge rising along +Z; its collider is the wedge's convex hull.
  const Vec3 size(kRampWidth, kRampHeight, kRampEnd - kRampStart);
  GameObject& ramp = VisualPart::add(rt, t, "ramp", MeshShape::Wedge, size, kConcrete,
                                     Vec3(0.0f, kRampHeight / 2, (kRampStart + kRampEnd) / 2));
  auto& hull = ramp.AddComponent<MeshCollider>();
  const Vec3 h = size * 0.5f;
  hull.vertices = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
                   {h.x, -h.y, h.z},   {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
  hull.convex = true;

  GameObject& wall = VisualPart::add(rt, t, "wall", MeshShape::Box,
                                     Vec3(2 * kLaneHalfWidth, kWallHeight, 1.0f), kBrick,
                                     Vec3(0.0f, kWallHeight / 2, kWallZ + 0.5f));
  wall.AddComponent<BoxCollider>().size = Vec3(2 * kLaneHalfWidth, kWallHeight, 1.0f);
  return root;
}

}  // namespace crank
