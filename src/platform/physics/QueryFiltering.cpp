/*
 * Filters queries in two stages: queryMayTouch() drops whole Bullet objects early, and
 * queryAccepts() decides on the single collider. The early test leaves layers alone, because the
 * parts of one body can sit on objects with different layers.
 */
#include "platform/physics/QueryFiltering.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

bool queryAccepts(const QueryFilter& filter, const Collider* c) {
  if (!c || !c->inWorld()) return false;
  if (c->isTrigger && filter.triggers == QueryTriggerInteraction::Ignore) return false;
  if (filter.ignoreBody && c->attachedRigidbody() == filter.ignoreBody) return false;
  // Layer 2 gives mask 4, a bit the default mask has clear. A layer outside 0..31 gives 0 and is
  // never hit.
  return (filter.layerMask & Layers::maskOf(c->gameObject().layer())) != 0;
}

bool queryMayTouch(const QueryFilter& filter, const btCollisionObject* obj) {
  if (filter.ignoreBody && PhysicsWorld::bodyOf(obj) == filter.ignoreBody) return false;
  if (filter.triggers == QueryTriggerInteraction::Ignore && !PhysicsWorld::bodyOf(obj)) {
    const Collider* c = PhysicsWorld::colliderOf(obj, -1);
    if (c && c->isTrigger) return false;
  }
  return true;
}

RaycastHit makeHit(Collider* c, const Vec3& point, const Vec3& normal, float distance) {
  RaycastHit h;
  h.point = point;
  // A zero normal cannot be normalised, so up takes its place.
  h.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : Vec3(0, 1, 0);
  h.distance = distance;
  h.collider = c;
  h.gameObject = &c->gameObject();
  h.rigidbody = c->attachedRigidbody();
  return h;
}

}  // namespace crank
