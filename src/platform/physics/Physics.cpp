/*
 * Forwards static query calls to the physics world of the current runtime, which is looked up
 * again on each call, so nothing is kept between calls. The layer mask and trigger choice travel
 * in a QueryFilter whose ignoreBody stays null, so these calls cannot leave out one particular
 * body.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace crank {

static PhysicsWorld& world() { return PhysicsWorld::of(Runtime::current()); }

static QueryFilter filterOf(int layerMask, QueryTriggerInteraction triggers) {
  QueryFilter f;
  f.layerMask = layerMask;
  f.triggers = triggers;
  return f;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return world().raycast(origin, direction, maxDistance, hit, filterOf(layerMask, triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  return world().raycastAll(origin, direction, maxDistance, filterOf(layerMask, triggers));
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                         RaycastHit* hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
  return world().sphereCast(origin, radius, direction, maxDistance, hit,
                            filterOf(layerMask, triggers));
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  const Vec3 d = end - start;
  const float len = glm::length(d);
  // Equal points leave no direction to divide out; the negated test also turns away a NaN length.
  // Otherwise the length becomes the ray's limit: (0,0,0) to (0,0,4) casts along (0,0,1) for 4
  // units.
  if (!(len > 0.0f)) return false;
  return Raycast(start, d / len, hit, len, layerMask, triggers);
}

Vec3 Physics::gravity() { return world().gravity(); }
void Physics::setGravity(const Vec3& g) { world().setGravity(g); }

}  // namespace crank
