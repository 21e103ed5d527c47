#pragma once
// Bullet ray callback of the world's ray casts: skips what the query filter excludes and keeps
// the nearest hit, or all hits.

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace crank {

class RayHitCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayHitCollector(const QueryFilter& filter, const btVector3& from, const btVector3& to,
                  float length, bool all);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

  std::vector<RaycastHit> hits;  // nearest only, unless collecting all

 private:
  QueryFilter filter_;
  btVector3 from_, to_;
  float length_;
  bool all_;
};

}  // namespace crank
