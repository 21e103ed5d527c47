/*
 * Gives a collider its presence in the physics world, either as a collision object of its own
 * (static pieces and triggers) or as a part of a body's compound. Enabling registers it with
 * PhysicsWorld, and buildStandalone creates the first form. Later transform changes take the
 * cheapest route that fits: flag a rebuild, move the object, or re-place the body's parts.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

using namespace physics_detail;

// Defaulted here because the header only forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
Collider::Shape::Shape() = default;
Collider::Shape::Shape(Shape&&) noexcept = default;
Collider::Shape& Collider::Shape::operator=(Shape&&) noexcept = default;
Collider::Shape::~Shape() = default;

Collider::Collider() : seq_(nextSequence()) {}

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::OnEnable() { PhysicsWorld::of(runtime()).addCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->removeCollider(*this);
}

// Only marks the collider and the world; nothing is rebuilt inside this call.
void Collider::refresh() {
  dirty_ = true;
  if (world_) world_->markDirty();
}

void Collider::OnTransformChanged() {
  if (!world_) return;
  // Scale is baked into the shape, so a new scale needs a rebuild where a move does not.
  if (transform().lossyScale() != builtScale_ && (object_ || part_ >= 0)) {
    refresh();
    return;
  }
  if (object_) {
    if (!body_) placeStandalone();  // triggers riding on a body follow it every step
    return;
  }
  if (body_ && part_ >= 0 && &body_->gameObject() != &gameObject()) {
    Vec3 p;
    Quat q;
    relativeToBody(p, q);
    // Parts are re-placed only if the pose relative to the body changed.
    if (p != partPos_ || q != partRot_) {
      partPos_ = p;
      partRot_ = q;
      body_->placeParts();
    }
  }
}

void Collider::worldPose(Vec3& pos, Quat& rot) const {
  const Transform& t = transform();
  rot = t.rotation();
  // The centre offset is scaled, then rotated: centre (0, 1, 0) at scale 2 lies 2 units along the
  // object's up axis.
  pos = t.position() + rot * (center * t.lossyScale());
}

void Collider::relativeToBody(Vec3& pos, Quat& rot) const {
  Vec3 p;
  Quat q;
  worldPose(p, q);
  const Transform& b = body_->transform();
  // Removes the body's position and rotation but not its scale.
  const Quat inv = glm::inverse(b.rotation());
  rot = glm::normalize(inv * q);
  pos = inv * (p - b.position());
}

void Collider::buildStandalone(PhysicsWorld& world) {
  // The old object points at the old shape, so it must go before shape_ is replaced.
  destroyStandalone();
  world_ = &world;
  const Vec3 scale = transform().lossyScale();
  shape_ = makeShape(scale, false);
  builtScale_ = scale;
  dirty_ = false;
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.shape.get());
  // Leads from a Bullet object back to this collider, with the tag telling what kind of pointer it
  // is.
  object_->setUserPointer(this);
  object_->setUserIndex(kTagCollider);
  object_->setFriction(friction);
  object_->setRestitution(bounciness);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  // A trigger gets no contact response; one that follows a body is kinematic, since it is moved
  // every step.
  if (isTrigger) {
    flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
  }
  object_->setCollisionFlags(flags);
  // Static pieces count as asleep, as Bullet's own static bodies do: then a body that has come
  // to rest on them is not tested against them again until it moves.
  object_->setActivationState(isTrigger && body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  Vec3 p;
  Quat q;
  worldPose(p, q);
  object_->setWorldTransform(bt::pose(p, q));
  if (isTrigger)
    world.bullet().addCollisionObject(object_.get(), kGroupTrigger,
                                      body_ ? kMaskRidingTrigger : kMaskFreeTrigger);
  else
    world.bullet().addCollisionObject(object_.get(), kGroupStatic, kMaskStatic);
}

void Collider::destroyStandalone() {
  if (!object_) return;
  // Bullet's world holds a raw pointer, so remove the object before freeing it.
  if (world_) world_->bullet().removeCollisionObject(object_.get());
  object_.reset();
}

void Collider::placeStandalone() {
  if (!object_) return;
  Vec3 p;
  Quat q;
  worldPose(p, q);
  object_->setWorldTransform(bt::pose(p, q));
  // The broadphase box does not follow the new transform by itself.
  if (world_) world_->updateAabb(object_.get());
}

}  // namespace crank
