#include "platform/bicycle/BikeWheel.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace crank {

namespace {
// A hard landing drives the damper fast; beyond this rate it stops adding force.
constexpr float kMaxDamperRate = 6.0f;
}  // namespace

void BikeWheel::sense(PhysicsWorld& world, const Rigidbody& body, const Vec3& mountWorld,
                      const Vec3& up, float dt, int layerMask) {
  const float reach = setup.travel + setup.radius;
  QueryFilter filter;
  filter.layerMask = layerMask;
  filter.ignoreBody = &body;
  RaycastHit hit;
  if (!world.raycast(mountWorld, -up, reach, &hit, filter)) {
    grounded = false;
    load = 0.0f;
    compression = 0.0f;
    length = setup.travel;
    lastCompression_ = 0.0f;
    ground = nullptr;
    return;
  }
  grounded = true;
  contact = hit.point;
  normal = hit.normal;
  ground = hit.gameObject;
  compression = reach - hit.distance;
  length = std::max(0.0f, hit.distance - setup.radius);
  const float rate = std::clamp((compression - lastCompression_) / dt, -kMaxDamperRate, kMaxDamperRate);
  lastCompression_ = compression;
  float force = setup.stiffness * compression + setup.damping * rate;
  if (compression > setup.travel) force += setup.bumpStiffness * (compression - setup.travel);
  load = std::max(0.0f, force);
}

void BikeWheel::reset() {
  grounded = false;
  load = compression = 0.0f;
  length = setup.travel;
  lastCompression_ = 0.0f;
  ground = nullptr;
}

}  // namespace crank
