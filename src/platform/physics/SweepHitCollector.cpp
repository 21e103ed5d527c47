/*
 * Narrows a Bullet sweep to the nearest hit the filter accepts: needsCollision drops whole objects
 * early, then addSingleResult judges the collider that was hit.
 */
#include "platform/physics/SweepHitCollector.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFiltering.h"

namespace crank {

SweepHitCollector::SweepHitCollector(const QueryFilter& filter, float length)
    : filter_(filter), length_(length) {}

bool SweepHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return ConvexResultCallback::needsCollision(proxy) &&
         queryMayTouch(filter_, static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btScalar SweepHitCollector::addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                            bool normalInWorldSpace) {
  const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = PhysicsWorld::colliderOf(r.m_hitCollisionObject, child);
  // Returning the unchanged fraction keeps the sweep's reach, so a rejected collider cannot hide
  // one behind it.
  if (!queryAccepts(filter_, c)) return m_closestHitFraction;
  if (found && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
  // A local normal is turned by the basis alone, since a direction takes no translation.
  const btVector3 n =
      normalInWorldSpace
          ? r.m_hitNormalLocal
          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // The fraction becomes a length along the sweep: 0.25 of 40 gives 10.
  hit = makeHit(c, bt::toVec(r.m_hitPointLocal), bt::toVec(n), r.m_hitFraction * length_);
  found = true;
  m_closestHitFraction = r.m_hitFraction;
  return r.m_hitFraction;
}

}  // namespace crank
