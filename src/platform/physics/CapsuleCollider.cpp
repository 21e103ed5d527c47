/*
 * Reduces the scaled capsule to a radius and a straight length, from which both shape and volume
 * are built, so the two agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace crank {

namespace {
struct Dims {
  float radius, cylinder;  // radius and the length of the straight part
};
Dims dims(float radius, float height, int axis, const Vec3& scale) {
  const Vec3 a = glm::abs(scale);
  const int ax = std::clamp(axis, 0, 2);
  const float along = a[ax];
  // The larger cross scale wins, as a capsule is round. Radius 0.5, height 2, axis Y and scale (1,
  // 3, 2) give radius 1, length 6 and a straight part of 4.
  const float across = std::max(a[(ax + 1) % 3], a[(ax + 2) % 3]);
  const float r = std::max(0.005f, std::fabs(radius) * across);
  // A height below the diameter becomes a sphere, never a negative straight part.
  const float len = std::max(std::fabs(height) * along, 2.0f * r);
  return {r, len - 2.0f * r};
}
}  // namespace

Collider::Shape CapsuleCollider::makeShape(const Vec3& scale, bool) const {
  Shape s;
  const Dims d = dims(radius, height, direction, scale);
  switch (std::clamp(direction, 0, 2)) {
    case 0: s.shape = std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder); break;
    case 2: s.shape = std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder); break;
    default: s.shape = std::make_unique<btCapsuleShape>(d.radius, d.cylinder); break;
  }
  return s;
}

float CapsuleCollider::volume(const Vec3& scale) const {
  const Dims d = dims(radius, height, direction, scale);
  return math::kPi * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

}  // namespace crank
