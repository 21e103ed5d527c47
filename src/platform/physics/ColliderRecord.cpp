// The Bullet side of a Collider: its own collision object when it is static or a trigger, and
// its place among a body's parts otherwise.

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

using namespace physics_detail;

ColliderRecord::ColliderRecord(PhysicsWorld& w, Collider& o) : world(w), owner(o) {}
ColliderRecord::~ColliderRecord() = default;

long long ColliderRecord::sequence() const { return owner.sequence(); }

void ColliderRecord::transformChanged() {
  if (!active) return;
  if (owner.transform().lossyScale() != builtScale && (object || part >= 0)) {
    dirty = true;
    world.markDirty();
    return;
  }
  if (object) {
    if (!body) placeStandalone();  // triggers riding on a body follow it every step
    return;
  }
  if (body && part >= 0 && &body->owner.gameObject() != &owner.gameObject()) {
    Vec3 p;
    Quat q;
    relativeToBody(p, q);
    if (p != partPos || q != partRot) {
      partPos = p;
      partRot = q;
      body->placeParts();
    }
  }
}

void ColliderRecord::worldPose(Vec3& pos, Quat& rot) const {
  const Transform& t = owner.transform();
  rot = t.rotation();
  pos = t.position() + rot * (owner.center * t.lossyScale());
}

void ColliderRecord::relativeToBody(Vec3& pos, Quat& rot) const {
  relativeTo(body->owner.transform(), pos, rot);
}

void ColliderRecord::relativeTo(const Transform& b, Vec3& pos, Quat& rot) const {
  Vec3 p;
  Quat q;
  worldPose(p, q);
  const Quat inv = glm::inverse(b.rotation());
  rot = glm::normalize(inv * q);
  pos = inv * (p - b.position());
}

void ColliderRecord::buildStandalone() {
  destroyStandalone();
  const Vec3 scale = owner.transform().lossyScale();
  shape = owner.makeShape(scale, false);
  builtScale = scale;
  dirty = false;
  object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape.shape.get());
  object->setUserPointer(this);
  object->setUserIndex(kTagCollider);
  object->setFriction(owner.friction);
  object->setRestitution(owner.bounciness);
  const bool trigger = owner.isTrigger;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) {
    flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  }
  object->setCollisionFlags(flags);
  // Static pieces count as asleep, as Bullet's own static bodies do: then a body that has come
  // to rest on them is not tested against them again until it moves.
  object->setActivationState(trigger && body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Vec3 p;
  Quat q;
  worldPose(p, q);
  object->setWorldTransform(bt::pose(p, q));
  if (trigger)
    world.bullet().addCollisionObject(object.get(), kGroupTrigger,
                                      body ? kMaskRidingTrigger : kMaskFreeTrigger);
  else
    world.bullet().addCollisionObject(object.get(), kGroupStatic, kMaskStatic);
}

void ColliderRecord::destroyStandalone() {
  if (!object) return;
  world.bullet().removeCollisionObject(object.get());
  object.reset();
}

void ColliderRecord::placeStandalone() {
  if (!object) return;
  Vec3 p;
  Quat q;
  worldPose(p, q);
  object->setWorldTransform(bt::pose(p, q));
  world.updateAabb(object.get());
}

}  // namespace crank
