/*
 * Derives the Bullet shape and the volume from one scaled radius, so the two agree.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace crank {

// Signs are dropped and the largest axis wins: radius 0.5 under scale (1, -3, 2) gives 1.5.
static float scaledRadius(float r, const Vec3& scale) {
  const Vec3 a = glm::abs(scale);
  return std::max(0.005f, std::fabs(r) * std::max({a.x, a.y, a.z}));
}

Collider::Shape SphereCollider::makeShape(const Vec3& scale, bool) const {
  Shape s;
  s.shape = std::make_unique<btSphereShape>(scaledRadius(radius, scale));
  return s;
}

float SphereCollider::volume(const Vec3& scale) const {
  const float r = scaledRadius(radius, scale);
  return 4.0f / 3.0f * math::kPi * r * r * r;
}

}  // namespace crank
