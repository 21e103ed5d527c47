/*
 * Links a collider component to its record in the physics world through a world pointer and a
 * handle. The first enable creates the record, later enables and disables reuse it, and the
 * destructor has the world destroy it. Before that first enable, lookups give null and the queries
 * answer null or false.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

using namespace physics_detail;

Collider::Shape::Shape() = default;
Collider::Shape::Shape(Shape&&) noexcept = default;
Collider::Shape& Collider::Shape::operator=(Shape&&) noexcept = default;
Collider::Shape::~Shape() = default;

Collider::Collider() : seq_(nextSequence()) {}

Collider::~Collider() {
  if (world_) world_->destroyCollider(handle_);
}

const ColliderRecord* Collider::record() const {
  return world_ ? world_->collider(handle_) : nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
  const ColliderRecord* r = record();
  return r && r->body ? &r->body->owner : nullptr;
}

bool Collider::inWorld() const {
  const ColliderRecord* r = record();
  return r && r->active;
}

void Collider::OnEnable() {
  if (!world_) {
    world_ = &PhysicsWorld::of(runtime());
    handle_ = world_->createCollider(*this);
  }
  world_->enableCollider(handle_);
}

void Collider::OnDisable() {
  if (world_) world_->disableCollider(handle_);
}

void Collider::refresh() {
  ColliderRecord* r = world_ ? world_->collider(handle_) : nullptr;
  if (!r) return;
  // The mark stays on an inactive record without telling the world; an active one also needs the
  // world marked dirty.
  r->dirty = true;
  if (r->active) world_->markDirty();
}

void Collider::OnTransformChanged() {
  if (ColliderRecord* r = world_ ? world_->collider(handle_) : nullptr) r->transformChanged();
}

}  // namespace crank
