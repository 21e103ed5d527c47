#pragma once
// Bullet sweep callback of the world's sphere casts: skips what the query filter excludes and
// keeps the nearest hit.

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsTypes.h"

namespace crank {

class SweepHitCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepHitCollector(const QueryFilter& filter, float length);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;

  bool found = false;
  RaycastHit hit;

 private:
  QueryFilter filter_;
  float length_;
};

}  // namespace crank
