#include "platform/bicycle/BikeWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {
// A hard landing drives the damper fast; beyond this rate it stops adding force.
constexpr float kMaxDamperRate = 6.0f;
// The ray starts this far above the mount: at the foot of a steep slope, or landing fast, the
// mount can be below the ground ahead by the next step, and a ray from inside the ground sees
// nothing (the frame would hit it instead and be flipped).
constexpr float kRayLift = 0.5f;
// Past the end of the travel: the share of the overlap undone per step, and its top speed.
constexpr float kOverlapShare = 0.2f;
constexpr float kMaxPushOut = 1.0f;  // m/s
// Ray hits on a ramp's convex hull can report normals far off the face's (up to nearly level,
// half a metre from a kicker's edge); the hit distances are sound. A normal tilted more than
// this from the suspension axis is checked against two more rays a little apart, and the plane
// through the three hits is taken instead: a wall-like normal brakes the bike hard.
constexpr float kCheckTilt = 8.0f;  // degrees
constexpr float kProbeSpacing = 0.1f;
// Whatever the ground, the wheel's forces take it as tilted this much from the suspension axis
// at most; steeper ground is a wall for the frame to hit.
constexpr float kMaxGroundTilt = 50.0f;  // degrees

Vec3 withinTilt(const Vec3& n, const Vec3& up) {
  const float cosMax = std::cos(kMaxGroundTilt * math::kDeg2Rad);
  const float c = glm::dot(n, up);
  if (c >= cosMax) return n;
  Vec3 side = n - up * c;
  const float size = glm::length(side);
  if (size < 1e-4f) return up;
  return up * cosMax + side / size * std::sin(kMaxGroundTilt * math::kDeg2Rad);
}
// The ground's normal at a ray's hit, checked as above when it leans far from `up` (where a
// probe finds no ground the reported normal stands).
Vec3 groundAt(PhysicsWorld& world, const QueryFilter& filter, const RaycastHit& hit,
              const Vec3& from, const Vec3& up, float length, const Quat& bike) {
  if (glm::dot(hit.normal, up) >= std::cos(kCheckTilt * math::kDeg2Rad)) return hit.normal;
  RaycastHit ahead, aside;
  if (!world.raycast(from + bike * Vec3(0, 0, kProbeSpacing), -up, length, &ahead, filter) ||
      !world.raycast(from + bike * Vec3(kProbeSpacing, 0, 0), -up, length, &aside, filter))
    return hit.normal;
  const Vec3 n = glm::cross(ahead.point - hit.point, aside.point - hit.point);
  const float size = glm::length(n);
  if (size < 1e-6f) return hit.normal;
  return glm::dot(n, up) >= 0.0f ? n / size : -n / size;
}
}  // namespace

void BikeWheel::sense(PhysicsWorld& world, const Rigidbody& body, const Vec3& mountWorld,
                      const Vec3& up, float dt, int layerMask) {
  const float reach = setup.travel + setup.radius;
  // Looks as far ahead as the mount falls in one step, so that a fast landing is met in time.
  const float falling = std::max(0.0f, -glm::dot(body.GetPointVelocity(mountWorld), up));
  QueryFilter filter;
  filter.layerMask = layerMask;
  filter.ignoreBody = &body;
  RaycastHit hit;
  const Vec3 from = mountWorld + up * kRayLift;
  const float rayLength = kRayLift + reach + falling * dt;
  const bool seen = world.raycast(from, -up, rayLength, &hit, filter);
  const float distance = seen ? hit.distance - kRayLift : 0.0f;  // from the mount
  const Vec3 surface = seen ? groundAt(world, filter, hit, from, up, rayLength, body.rotation())
                            : Vec3(0.0f, 1.0f, 0.0f);
  ahead_ = seen && distance > reach;
  if (ahead_) {
    aheadContact_ = hit.point;
    aheadNormal_ = withinTilt(surface, up);
    aheadCompression_ = reach - distance;
  }
  if (!seen || ahead_) {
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
  surfaceNormal = surface;
  normal = withinTilt(surface, up);
  ground = hit.gameObject;
  compression = reach - distance;
  length = std::clamp(distance - setup.radius, 0.0f, setup.travel);
  const float rate = std::clamp((compression - lastCompression_) / dt, -kMaxDamperRate, kMaxDamperRate);
  lastCompression_ = compression;
  float force = setup.stiffness * compression;
  // Bottomed out, the stop takes the closing speed; the damper would take it twice.
  if (compression <= setup.travel) force += setup.damping * rate;
  load = std::max(0.0f, force);
}

void BikeWheel::stopAtEndOfTravel(Rigidbody& body, const Vec3& up, float dt) {
  if (!grounded && !ahead_) return;
  const Vec3& at = grounded ? contact : aheadContact_;
  const Vec3& n = grounded ? normal : aheadNormal_;
  const float squeezed = grounded ? compression : aheadCompression_;
  // How fast the body may close on the ground here this step: what is left of the travel, or,
  // bottomed out, a gentle push back out of the overlap.
  const float square = std::max(glm::dot(up, n), 0.3f);
  const float allowed = squeezed <= setup.travel
                            ? (setup.travel - squeezed) * square / dt
                            : -std::min(kMaxPushOut, (squeezed - setup.travel) * kOverlapShare / dt);
  const float excess = -glm::dot(body.GetPointVelocity(at), n) - allowed;
  if (excess <= 0.0f) return;
  // Through the centre of mass, as the rider's legs would take it: the blow neither pitches the
  // bike over (a nose-first hit at the foot of a steep slope would flip it) nor throws a leaning
  // bike on its side.
  const float impulse = excess * body.mass;
  body.AddForceAtPosition(n * impulse, body.worldCenterOfMass(), ForceMode::Impulse);
  if (grounded) load += impulse / dt;
}

void BikeWheel::reset() {
  grounded = false;
  normal = surfaceNormal = Vec3(0.0f, 1.0f, 0.0f);
  ahead_ = false;
  load = compression = 0.0f;
  length = setup.travel;
  lastCompression_ = 0.0f;
  ground = nullptr;
}

}  // namespace crank
