#pragma once
// Walks a ray through the broadphase and tests each candidate object: boxes (the ground,
// walls and crates most rays meet) are intersected exactly here; other shapes go to Bullet.
// Hits reach the collector as Bullet would report them, so its filtering stays in one place.

#include <btBulletCollisionCommon.h>

namespace crank {

class RayHitCollector;

class RayWalker : public btBroadphaseRayCallback {
 public:
  RayWalker(const btVector3& from, const btVector3& to, RayHitCollector& collector);
  bool process(const btBroadphaseProxy* proxy) override;
  // Exact ray against a box in its own frame; false if it misses or starts inside.
  static bool hitBox(const btVector3& from, const btVector3& to, const btVector3& half,
                     btScalar& fraction, btVector3& normal);

 private:
  btVector3 from_, to_;
  RayHitCollector& collector_;
};

}  // namespace crank
