/*
 * Passes a body's commands and queries to a record that the physics world holds and that is looked
 * up by handle on each call. Setters and force calls make the record on first use; plain queries
 * do not, and answer with zero, a default or the transform's pose. While no Bullet body exists,
 * velocities wait in the record; afterwards they go straight to the body. Force and Acceleration
 * add up in the record, whereas Impulse and VelocityChange act on the velocity at once.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"

namespace crank {

using namespace physics_detail;

Rigidbody::Rigidbody() : seq_(nextSequence()) {}

// Without a world no record was ever made, so there is nothing to give back.
Rigidbody::~Rigidbody() {
  if (world_) world_->destroyBody(handle_);
}

// ---- record ------------------------------------------------------------------------------

const BodyRecord* Rigidbody::record() const { return world_ ? world_->body(handle_) : nullptr; }

BodyRecord& Rigidbody::record() {
  if (!world_) {
    world_ = &PhysicsWorld::of(runtime());
    handle_ = world_->createBody(*this);
  }
  return *world_->body(handle_);
}

// An active record may still be waiting for its Bullet body; the flush has the world do its
// pending work now. An inactive record is not flushed, so callers must still test r.body for null.
BodyRecord& Rigidbody::builtRecord() {
  BodyRecord& r = record();
  if (r.active && !r.body) world_->flush();
  return r;
}

bool Rigidbody::inWorld() const {
  const BodyRecord* r = record();
  return r && r->active;
}

Vec3 Rigidbody::velocityBeforeStep() const {
  const BodyRecord* r = record();
  return r ? r->velocityBeforeStep : Vec3(0.0f);
}

// ---- lifecycle ---------------------------------------------------------------------------

void Rigidbody::OnEnable() {
  BodyRecord& r = record();
  // Enabling starts from rest: a velocity stored in the record while the object was disabled is
  // dropped, so set it after enabling.
  r.velocity = r.angularVelocity = Vec3(0.0f);
  world_->enableBody(handle_);
}

void Rigidbody::OnDisable() {
  if (world_) world_->disableBody(handle_);
}

void Rigidbody::OnTransformChanged() {
  if (world_)
    if (BodyRecord* r = world_->body(handle_)) r->teleport();
}

// ---- state -------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
  const BodyRecord* r = record();
  return r ? r->linearVelocity() : Vec3(0.0f);
}

void Rigidbody::setVelocity(const Vec3& v) {
  BodyRecord& r = builtRecord();
  // With no body to take it, the value is kept in the record.
  if (!r.body) {
    r.velocity = v;
    return;
  }
  r.body->setLinearVelocity(bt::toBt(v));
  // Setting a velocity does not wake a sleeping Bullet body, so a nonzero one must. Zero leaves a
  // sleeper asleep.
  if (v != Vec3(0.0f)) r.body->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  const BodyRecord* r = record();
  return r ? r->spin() : Vec3(0.0f);
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  BodyRecord& r = builtRecord();
  if (!r.body) {
    r.angularVelocity = w;
    return;
  }
  r.body->setAngularVelocity(bt::toBt(w));
  if (w != Vec3(0.0f)) r.body->activate();
}

Vec3 Rigidbody::centerOfMass() const {
  const BodyRecord* r = record();
  if (!r) return Vec3(0.0f);
  // While a build is pending, an automatic centre in the record is out of date, so it is worked
  // out from the coming layout. An explicit centre holds either way.
  return r->awaitsBuild() && !r->comExplicit ? r->upcomingLayout().com : r->com;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  BodyRecord& r = record();
  // Set before the equality test, so that passing the present automatic value still pins it.
  r.comExplicit = true;
  if (local == r.com) return;
  if (!r.body) {
    r.com = local;
    return;
  }
  // Keep the object where it is: only the point the body turns about moves.
  const Vec3 p = r.position();
  const Quat q = r.rotation();
  // Taken before r.com is overwritten, because the velocity correction needs the distance between
  // both centres.
  const Vec3 oldCom = r.worldCenterOfMass();
  r.com = local;
  const Vec3 newCom = p + q * r.com;
  const btVector3 w = r.body->getAngularVelocity();
  // Bullet stores the velocity of the centre of mass, so a new centre needs v + w x (new - old)
  // for the motion to stay the same. Spinning at 2 rad/s about Y, a centre moved 1 m along +X
  // gains -2 m/s along Z.
  const btVector3 v = r.body->getLinearVelocity() + w.cross(bt::toBt(newCom - oldCom));
  const btTransform t = bt::pose(newCom, q);
  r.body->setWorldTransform(t);
  // Bullet keeps a separate interpolation pose, which would otherwise stay at the old centre.
  r.body->setInterpolationWorldTransform(t);
  r.body->setLinearVelocity(v);
  r.placeParts();
  if (r.active && r.body) world_->updateAabb(r.body.get());
}

void Rigidbody::resetCenterOfMass() {
  BodyRecord& r = record();
  r.comExplicit = false;
  // The centre is not recomputed here: the shape is marked for rebuilding, and the world is told
  // only if the body is active.
  r.shapeDirty = true;
  if (r.active) world_->markDirty();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  const BodyRecord* r = record();
  if (!r) return transform().position();
  if (r->awaitsBuild()) return transform().position() + transform().rotation() * centerOfMass();
  return r->worldCenterOfMass();
}

Vec3 Rigidbody::inertiaTensor() const {
  const BodyRecord* r = record();
  if (!r) return Vec3(1.0f);
  return r->awaitsBuild() && !r->inertiaExplicit ? r->upcomingLayout().inertia : r->inertia;
}

void Rigidbody::setInertiaTensor(const Vec3& diagonal) {
  BodyRecord& r = record();
  r.inertiaExplicit = true;
  // The floor keeps each axis positive: (0, 2, 2) becomes (0.000001, 2, 2).
  r.inertia = glm::max(diagonal, Vec3(1e-6f));
  r.applied.mass = -1.0f;
}

void Rigidbody::resetInertiaTensor() {
  BodyRecord& r = record();
  r.inertiaExplicit = false;
  r.applied.mass = -1.0f;
}

Vec3 Rigidbody::position() const {
  const BodyRecord* r = record();
  return r ? r->position() : transform().position();
}

Quat Rigidbody::rotation() const {
  const BodyRecord* r = record();
  return r ? r->rotation() : transform().rotation();
}

// ---- forces ------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      record().force += force;
      break;
    case ForceMode::Acceleration:
      // Uses the mass at the time of the call: 2 m/s² on 80 kg adds 160 N, even if the mass
      // changes before the step.
      record().force += force * mass;
      break;
    case ForceMode::Impulse: {
      BodyRecord& r = builtRecord();
      if (r.body) {
        r.body->activate();
        r.body->applyCentralImpulse(bt::toBt(force));
      } else {
        // Does by hand what Bullet does with a body: an impulse of 10 on mass 2 adds 5 to the
        // velocity. The floor avoids dividing by zero.
        r.velocity += force / std::max(mass, 1e-4f);
      }
      break;
    }
    case ForceMode::VelocityChange: {
      BodyRecord& r = builtRecord();
      if (r.body) {
        r.body->activate();
        // setLinearVelocity does not apply the linear factor itself, so the change is masked here;
        // an axis with factor 0 gains nothing.
        r.body->setLinearVelocity(r.body->getLinearVelocity() +
                                  bt::toBt(force) * r.body->getLinearFactor());
      } else {
        r.velocity += force;
      }
      break;
    }
  }
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(builtRecord().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      record().torque += torque;
      break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: I_world * alpha.
      BodyRecord& r = builtRecord();
      const Quat q = r.rotation();
      const Vec3 local = glm::inverse(q) * torque;
      // The inertia is diagonal only in local axes, so the world-space acceleration is turned into
      // them, scaled and turned back. Unrotated, inertia (1, 2, 4) and acceleration (0, 3, 0) give
      // torque (0, 6, 0).
      r.torque += q * (r.inertia * local);
      break;
    }
    case ForceMode::Impulse: {
      BodyRecord& r = builtRecord();
      if (r.body) {
        r.body->activate();
        r.body->applyTorqueImpulse(bt::toBt(torque));
      }
      break;
    }
    case ForceMode::VelocityChange: {
      BodyRecord& r = builtRecord();
      if (r.body) {
        r.body->activate();
        r.body->setAngularVelocity(r.body->getAngularVelocity() +
                                   bt::toBt(torque) * r.body->getAngularFactor());
      } else {
        r.angularVelocity += torque;
      }
      break;
    }
  }
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  AddTorque(builtRecord().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (isKinematic) return;
  BodyRecord& r = builtRecord();
  const Vec3 arm = worldPoint - r.worldCenterOfMass();
  switch (mode) {
    case ForceMode::Force:
      r.force += force;
      // The lever arm starts at the centre of mass, so a force through it adds no spin. Arm (1, 0,
      // 0) with force (0, 10, 0) adds torque (0, 0, 10).
      r.torque += glm::cross(arm, force);
      break;
    case ForceMode::Acceleration:
      r.force += force * mass;
      r.torque += glm::cross(arm, force * mass);
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // A velocity change becomes the impulse that would cause it, so both modes share one path.
      const Vec3 j = mode == ForceMode::Impulse ? force : force * mass;
      if (r.body) {
        r.body->activate();
        r.body->applyImpulse(bt::toBt(j), bt::toBt(arm));
      } else {
        r.velocity += j / std::max(mass, 1e-4f);
      }
      break;
    }
  }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  // Adds the spin's share, w x arm, to the centre's velocity.
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(const Vec3& p) {
  BodyRecord& r = record();
  // Just a request until the step; a second call before then replaces the first.
  r.movePos = p;
  r.hasMovePos = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  BodyRecord& r = record();
  r.moveRot = q;
  r.hasMoveRot = true;
}

bool Rigidbody::IsSleeping() const {
  const BodyRecord* r = record();
  return r && r->body && !r->body->isActive();
}

void Rigidbody::WakeUp() {
  // Looked up by hand because record() in a non-const method would create one. Passing true wakes
  // kinematic bodies too, which Bullet otherwise skips.
  BodyRecord* r = world_ ? world_->body(handle_) : nullptr;
  if (r && r->body) r->body->activate(true);
}

void Rigidbody::Sleep() {
  BodyRecord* r = world_ ? world_->body(handle_) : nullptr;
  if (r && r->body && !neverSleep && !isKinematic) {
    // Cleared first, so the body does not resume its old motion when woken.
    r->body->setLinearVelocity(btVector3(0, 0, 0));
    r->body->setAngularVelocity(btVector3(0, 0, 0));
    r->body->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::ignoreCollisionWith(Rigidbody& other, bool ignore) {
  if (&other == this) return;
  world_->ignoreCollision(record(), other.record(), ignore);
}

}  // namespace crank
