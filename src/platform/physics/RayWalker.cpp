/*
 * Tests each object the broadphase offers along a ray: boxes through hitBox() in their own frame,
 * other shapes through Bullet. Both report fractions of the same segment to the collector, so
 * their hits can be compared directly.
 */
#include "platform/physics/RayWalker.h"

#include <cmath>

#include "platform/physics/RayHitCollector.h"

namespace crank {

RayWalker::RayWalker(const btVector3& from, const btVector3& to, RayHitCollector& collector)
    : from_(from), to_(to), collector_(collector) {
  // The broadphase walks its tree with these, as Bullet's own ray test sets them up.
  const btVector3 dir = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    // An axis without movement would divide by zero; Bullet's large value stands for infinity
    // there.
    m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
  }
  m_lambda_max = dir.dot(to - from);
}

bool RayWalker::hitBox(const btVector3& from, const btVector3& to, const btVector3& half,
                       btScalar& fraction, btVector3& normal) {
  const btVector3 d = to - from;
  // Narrows the stretch of the segment inside all three pairs of faces. From (-5,0,0) to (5,0,0)
  // with half extents of 1, x gives 0.4 to 0.6, so the fraction is 0.4 and the normal (-1,0,0).
  btScalar enter = 0.0f, leave = 1.0f;
  int axis = -1;
  btScalar side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      // Parallel to these faces, the segment either stays between them or never gets there.
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    btScalar t0 = (-half[i] - from[i]) / d[i], t1 = (half[i] - from[i]) / d[i];
    btScalar face = -1.0f;
    // Moving towards negative values, the segment enters by the positive face.
    if (t0 > t1) {
      std::swap(t0, t1);
      face = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = face;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside: like the rest of the world, no hit
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = side;
  return true;
}

bool RayWalker::process(const btBroadphaseProxy* proxy) {
  if (collector_.m_closestHitFraction == btScalar(0)) return false;
  auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!collector_.needsCollision(obj->getBroadphaseHandle())) return true;
  const btCollisionShape* shape = obj->getCollisionShape();
  const btTransform& pose = obj->getWorldTransform();
  if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
    btTransform fromT(btQuaternion::getIdentity(), from_), toT(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(fromT, toT, obj, shape, pose, collector_);
    return true;
  }
  const btTransform inv = pose.inverse();
  btScalar fraction;
  btVector3 normal;
  const auto* box = static_cast<const btBoxShape*>(shape);
  // A rigid pose keeps ratios along the segment, so the fraction holds in world space too; only
  // the normal has to be turned back.
  if (!hitBox(inv * from_, inv * to_, box->getHalfExtentsWithMargin(), fraction, normal))
    return true;
  if (fraction > collector_.m_closestHitFraction) return true;
  btCollisionWorld::LocalRayResult result(obj, nullptr, pose.getBasis() * normal, fraction);
  collector_.addSingleResult(result, true);
  return true;
}

}  // namespace crank
