/*
 * Builds the Bullet box and its volume from the scaled extents.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace crank {

Collider::Shape BoxCollider::makeShape(const Vec3& scale, bool) const {
  Shape s;
  // Bullet takes half extents: size 2 at scale -3 gives 3. The floor keeps flat boxes from zero
  // thickness.
  const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(0.005f));
  s.shape = std::make_unique<btBoxShape>(bt::toBt(half));
  return s;
}

float BoxCollider::volume(const Vec3& scale) const {
  const Vec3 e = glm::abs(size * scale);
  return e.x * e.y * e.z;
}

}  // namespace crank
