/*
 * Turns Bullet's ray results into RaycastHit values. needsCollision() rejects whole objects before
 * their shapes are tested; addSingleResult() then finds the collider, applies the full filter and
 * stores the hit. The closest fraction it returns tells Bullet how much of the ray is still of
 * interest.
 */
#include "platform/physics/RayHitCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFiltering.h"

namespace crank {

RayHitCollector::RayHitCollector(const QueryFilter& filter, const btVector3& from,
                                 const btVector3& to, float length, bool all)
    : filter_(filter), from_(from), to_(to), length_(length), all_(all) {
  // The default convex ray test strays by centimetres far from a long box's centre; wheels
  // riding on it would feel every one of them.
  m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return RayResultCallback::needsCollision(proxy) &&
         queryMayTouch(filter_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                          bool normalInWorldSpace) {
  // For a compound this is the child index; -1 makes colliderOf() take the body's first part.
  const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, child);
  // Leaving the fraction unchanged keeps a rejected collider from hiding what lies behind it.
  if (!queryAccepts(filter_, c)) return m_closestHitFraction;
  // The check for an empty list lets a first hit at the very end of the ray, fraction 1, count.
  if (!all_ && r.m_hitFraction >= m_closestHitFraction && !hits.empty()) return m_closestHitFraction;
  const btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  const btVector3 p = from_.lerp(to_, r.m_hitFraction);
  RaycastHit h = makeHit(c, bt::toVec(p), bt::toVec(n), r.m_hitFraction * length_);
  m_collisionObject = r.m_collisionObject;
  if (all_) {
    hits.push_back(h);
    // The ray is not shortened, so farther objects are still tested.
    return m_closestHitFraction;
  }
  hits.assign(1, h);
  m_closestHitFraction = r.m_hitFraction;
  return r.m_hitFraction;
}

}  // namespace crank
