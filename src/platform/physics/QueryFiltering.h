#pragma once
// What a query's filter lets through: layers outside the mask, triggers unless asked for and
// the caller's own body are skipped.

#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;

namespace crank {

// Whether the filter lets this collider be hit.
bool queryAccepts(const QueryFilter& filter, const Collider* c);
// A hit on this collider, the normal made unit length.
RaycastHit makeHit(Collider* c, const Vec3& point, const Vec3& normal, float distance);
// A cheap first test on a whole Bullet object, before its shapes are looked at.
bool queryMayTouch(const QueryFilter& filter, const btCollisionObject* obj);

}  // namespace crank
