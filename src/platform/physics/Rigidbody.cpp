#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace crank {

using namespace physics_detail;

namespace {
// A body without colliders still moves; it just touches nothing.
btEmptyShape& emptyShape() {
  static btEmptyShape shape;
  return shape;
}

Vec3 axisFactors(unsigned constraints, unsigned fx, unsigned fy, unsigned fz) {
  return Vec3((constraints & fx) ? 0.0f : 1.0f, (constraints & fy) ? 0.0f : 1.0f,
              (constraints & fz) ? 0.0f : 1.0f);
}
}  // namespace

Rigidbody::Rigidbody() : seq_(nextSequence()) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
  for (Rigidbody* other : ignored_) std::erase(other->ignored_, this);
}

// ---- lifecycle ---------------------------------------------------------------------------

void Rigidbody::OnEnable() {
  velocity_ = angularVelocity_ = Vec3(0.0f);
  PhysicsWorld::of(runtime()).addBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::OnTransformChanged() { teleportBody(); }

// ---- building ----------------------------------------------------------------------------

Quat Rigidbody::objectRotation() const { return transform().rotation(); }

Vec3 Rigidbody::bodyOriginFor(const Vec3& objPos, const Quat& objRot) const {
  return objPos + objRot * com_;
}

void Rigidbody::build(PhysicsWorld& world) {
  destroyBody();
  world_ = &world;

  // Fresh shapes for the parts that changed, and their place in the body's frame.
  for (size_t i = 0; i < parts_.size(); ++i) {
    Collider* c = parts_[i];
    const Vec3 scale = c->transform().lossyScale();
    if (c->dirty_ || !c->shape_.shape || scale != c->builtScale_) {
      c->shape_ = c->makeShape(scale, true);
      c->builtScale_ = scale;
      c->dirty_ = false;
    }
    c->part_ = static_cast<int>(i);
    c->relativeToBody(c->partPos_, c->partRot_);
  }
  if (!comExplicit_) {
    Vec3 sum(0.0f);
    float total = 0.0f;
    for (Collider* c : parts_) {
      const float v = std::max(c->volume(c->builtScale_), 1e-6f);
      sum += c->partPos_ * v;
      total += v;
    }
    com_ = total > 0.0f ? sum / total : Vec3(0.0f);
  }

  btCollisionShape* shape = &emptyShape();
  if (usesPlainShape()) {
    shape = parts_.front()->shape_.shape.get();  // one collider on the centre of mass
  } else if (!parts_.empty()) {
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
    for (Collider* c : parts_)
      compound_->addChildShape(bt::pose(c->partPos_ - com_, c->partRot_), c->shape_.shape.get());
    shape = compound_.get();
  }

  builtKinematic_ = isKinematic;
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape, btVector3(0, 0, 0));
  body_ = std::make_unique<btRigidBody>(info);
  const Vec3 p = transform().position();
  const Quat r = objectRotation();
  const btTransform t = bt::pose(bodyOriginFor(p, r), r);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  body_->setUserPointer(this);
  body_->setUserIndex(kTagBody);
  int flags = body_->getCollisionFlags();
  if (parts_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  if (isKinematic) body_->setActivationState(DISABLE_DEACTIVATION);
  if (!parts_.empty()) {
    body_->setFriction(parts_[0]->friction);
    body_->setRestitution(parts_[0]->bounciness);
  }
  applied_ = Applied{};
  applyBulletSettings(world.stepSeconds());
  if (isKinematic)
    world.bullet().addRigidBody(body_.get(), kGroupKinematic, kMaskKinematic);
  else
    world.bullet().addRigidBody(body_.get(), kGroupDynamic, kMaskDynamic);
  if (!isKinematic) {
    body_->setLinearVelocity(bt::toBt(velocity_));
    body_->setAngularVelocity(bt::toBt(angularVelocity_));
  }
  for (Rigidbody* other : ignored_)
    if (other->body_) {
      body_->setIgnoreCollisionCheck(other->body_.get(), true);
      other->body_->setIgnoreCollisionCheck(body_.get(), true);
    }
  shapeDirty_ = false;
}

void Rigidbody::destroyBody() {
  if (!body_) return;
  velocity_ = bt::toVec(body_->getLinearVelocity());
  angularVelocity_ = bt::toVec(body_->getAngularVelocity());
  for (Rigidbody* other : ignored_)
    if (other->body_) other->body_->setIgnoreCollisionCheck(body_.get(), false);
  if (world_) world_->bullet().removeRigidBody(body_.get());
  body_.reset();
  compound_.reset();
  for (Collider* c : parts_) c->part_ = -1;
  shapeDirty_ = true;
}

bool Rigidbody::usesPlainShape() const {
  if (parts_.size() != 1) return false;
  const Collider& c = *parts_.front();
  return glm::distance(c.partPos_, com_) < 1e-6f && std::fabs(c.partRot_.w) > 1.0f - 1e-6f;
}

void Rigidbody::placeParts() {
  if (!compound_) {
    // A plain shape cannot sit off the centre of mass: make the body again with a compound.
    if (!parts_.empty() && world_ && body_) build(*world_);
    return;
  }
  for (size_t i = 0; i < parts_.size(); ++i)
    compound_->updateChildTransform(static_cast<int>(i),
                                    bt::pose(parts_[i]->partPos_ - com_, parts_[i]->partRot_),
                                    i + 1 == parts_.size());
  if (!inertiaExplicit_) applied_.mass = -1.0f;  // automatic inertia follows the new layout
  if (world_ && body_) world_->updateAabb(body_.get());
}

void Rigidbody::applyBulletSettings(float dt) {
  if (!body_) return;
  if (applied_.mass != mass || builtKinematic_ != isKinematic) {
    applied_.mass = mass;
    const float m = isKinematic ? 0.0f : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (m > 0.0f) {
      if (inertiaExplicit_)
        inertia = bt::toBt(inertia_);
      else if (!parts_.empty())
        body_->getCollisionShape()->calculateLocalInertia(m, inertia);
      else
        inertia = btVector3(1, 1, 1) * (0.1f * m);
    }
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
    if (!inertiaExplicit_) inertia_ = bt::toVec(inertia);
  }
  if (applied_.drag != drag || applied_.angularDrag != angularDrag || applied_.dt != dt) {
    applied_.drag = drag;
    applied_.angularDrag = angularDrag;
    applied_.dt = dt;
    body_->setDamping(bulletDamping(drag, dt), bulletDamping(angularDrag, dt));
  }
  if (applied_.gravity != useGravity) {
    applied_.gravity = useGravity;
    int f = body_->getFlags();
    if (useGravity) {
      body_->setFlags(f & ~BT_DISABLE_WORLD_GRAVITY);
      body_->setGravity(world_ ? bt::toBt(world_->gravity()) : btVector3(0, -9.81f, 0));
    } else {
      body_->setFlags(f | BT_DISABLE_WORLD_GRAVITY);
      body_->setGravity(btVector3(0, 0, 0));
    }
  }
  if (applied_.constraints != constraints) {
    applied_.constraints = constraints;
    using namespace RigidbodyConstraints;
    body_->setLinearFactor(
        bt::toBt(axisFactors(constraints, FreezePositionX, FreezePositionY, FreezePositionZ)));
    body_->setAngularFactor(
        bt::toBt(axisFactors(constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ)));
  }
  if (!isKinematic && applied_.neverSleep != neverSleep) {
    applied_.neverSleep = neverSleep;
    if (neverSleep)
      body_->setActivationState(DISABLE_DEACTIVATION);
    else
      body_->forceActivationState(ACTIVE_TAG);
  }
  if (applied_.ccd != continuousCollision) {
    applied_.ccd = continuousCollision;
    btVector3 lo, hi;
    body_->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    const float minExtent = std::max(0.01f, std::min({e.x(), e.y(), e.z()}));
    body_->setCcdMotionThreshold(continuousCollision ? 0.5f * minExtent : 0.0f);
    body_->setCcdSweptSphereRadius(continuousCollision ? 0.4f * minExtent : 0.0f);
  }
}

void Rigidbody::ensureBuilt() const {
  if (world_ && !body_) world_->flush();
}

// ---- stepping ----------------------------------------------------------------------------

void Rigidbody::beforeStep(float dt) {
  if (!body_) return;
  if (builtKinematic_ != isKinematic && world_) build(*world_);
  applyBulletSettings(dt);
  if (hasMovePos_ || hasMoveRot_) {
    const Vec3 p = hasMovePos_ ? movePos_ : position();
    const Quat r = hasMoveRot_ ? glm::normalize(moveRot_) : rotation();
    hasMovePos_ = hasMoveRot_ = false;
    transform().setWorldPoseSilently(p, r);
    const btTransform t = bt::pose(bodyOriginFor(p, r), r);
    body_->setWorldTransform(t);
    if (!isKinematic) {
      body_->setInterpolationWorldTransform(t);
      body_->activate(true);
    }
    if (world_) world_->updateAabb(body_.get());
  }
  if (!isKinematic && (force_ != Vec3(0.0f) || torque_ != Vec3(0.0f))) {
    body_->activate();
    body_->applyCentralForce(bt::toBt(force_));
    body_->applyTorque(bt::toBt(torque_));
  }
  force_ = torque_ = Vec3(0.0f);
  velocityBeforeStep_ = bt::toVec(body_->getLinearVelocity());
}

void Rigidbody::afterStep() {
  if (!body_ || isKinematic || !body_->isActive()) return;
  const btVector3 w = body_->getAngularVelocity();
  const float len = w.length();
  if (len > maxAngularVelocity && len > 0.0f)
    body_->setAngularVelocity(w * (std::max(maxAngularVelocity, 0.0f) / len));
  const btTransform& t = body_->getWorldTransform();
  const Quat r = glm::normalize(bt::toQuat(t.getRotation()));
  transform().setWorldPoseSilently(bt::toVec(t.getOrigin()) - r * com_, r);
}

void Rigidbody::teleportBody() {
  if (!body_) return;
  const Vec3 p = transform().position();
  const Quat r = objectRotation();
  const btTransform t = bt::pose(bodyOriginFor(p, r), r);
  body_->setWorldTransform(t);
  if (!isKinematic) {
    body_->setInterpolationWorldTransform(t);
    body_->activate(true);
  }
  if (world_) world_->updateAabb(body_.get());
}

// ---- state -------------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
  ensureBuilt();
  return body_ ? bt::toVec(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  ensureBuilt();
  if (!body_) {
    velocity_ = v;
    return;
  }
  body_->setLinearVelocity(bt::toBt(v));
  if (v != Vec3(0.0f)) body_->activate();
}

Vec3 Rigidbody::angularVelocity() const {
  ensureBuilt();
  return body_ ? bt::toVec(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  ensureBuilt();
  if (!body_) {
    angularVelocity_ = w;
    return;
  }
  body_->setAngularVelocity(bt::toBt(w));
  if (w != Vec3(0.0f)) body_->activate();
}

Vec3 Rigidbody::centerOfMass() const {
  ensureBuilt();
  return com_;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  comExplicit_ = true;
  if (local == com_) return;
  if (!body_) {
    com_ = local;
    return;
  }
  // Keep the object where it is: only the point the body turns about moves.
  const Vec3 p = position();
  const Quat r = rotation();
  const Vec3 oldCom = worldCenterOfMass();
  com_ = local;
  const Vec3 newCom = p + r * com_;
  const btVector3 w = body_->getAngularVelocity();
  const btVector3 v = body_->getLinearVelocity() + w.cross(bt::toBt(newCom - oldCom));
  const btTransform t = bt::pose(newCom, r);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  body_->setLinearVelocity(v);
  placeParts();
  if (world_ && body_) world_->updateAabb(body_.get());
}

void Rigidbody::resetCenterOfMass() {
  comExplicit_ = false;
  shapeDirty_ = true;
  if (world_) world_->markDirty();
}

Vec3 Rigidbody::worldCenterOfMass() const {
  ensureBuilt();
  if (body_) return bt::toVec(body_->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * com_;
}

Vec3 Rigidbody::inertiaTensor() const {
  ensureBuilt();
  return inertia_;
}

void Rigidbody::setInertiaTensor(const Vec3& diagonal) {
  inertiaExplicit_ = true;
  inertia_ = glm::max(diagonal, Vec3(1e-6f));
  applied_.mass = -1.0f;
}

void Rigidbody::resetInertiaTensor() {
  inertiaExplicit_ = false;
  applied_.mass = -1.0f;
}

Vec3 Rigidbody::position() const {
  ensureBuilt();
  if (!body_) return transform().position();
  const btTransform& t = body_->getWorldTransform();
  return bt::toVec(t.getOrigin()) - bt::toQuat(t.getRotation()) * com_;
}

Quat Rigidbody::rotation() const {
  ensureBuilt();
  if (!body_) return transform().rotation();
  return glm::normalize(bt::toQuat(body_->getWorldTransform().getRotation()));
}

// ---- forces ------------------------------------------------------------------------------

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      force_ += force * mass;
      break;
    case ForceMode::Impulse:
      ensureBuilt();
      if (body_) {
        body_->activate();
        body_->applyCentralImpulse(bt::toBt(force));
      } else {
        velocity_ += force / std::max(mass, 1e-4f);
      }
      break;
    case ForceMode::VelocityChange:
      ensureBuilt();
      if (body_) {
        body_->activate();
        body_->setLinearVelocity(body_->getLinearVelocity() +
                                 bt::toBt(force) * body_->getLinearFactor());
      } else {
        velocity_ += force;
      }
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: I_world * alpha.
      const Quat r = rotation();
      const Vec3 local = glm::inverse(r) * torque;
      torque_ += r * (inertiaTensor() * local);
      break;
    }
    case ForceMode::Impulse:
      ensureBuilt();
      if (body_) {
        body_->activate();
        body_->applyTorqueImpulse(bt::toBt(torque));
      }
      break;
    case ForceMode::VelocityChange:
      ensureBuilt();
      if (body_) {
        body_->activate();
        body_->setAngularVelocity(body_->getAngularVelocity() +
                                  bt::toBt(torque) * body_->getAngularFactor());
      } else {
        angularVelocity_ += torque;
      }
      break;
  }
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
  AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (isKinematic) return;
  const Vec3 arm = worldPoint - worldCenterOfMass();
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      torque_ += glm::cross(arm, force);
      break;
    case ForceMode::Acceleration:
      force_ += force * mass;
      torque_ += glm::cross(arm, force * mass);
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      const Vec3 j = mode == ForceMode::Impulse ? force : force * mass;
      ensureBuilt();
      if (body_) {
        body_->activate();
        body_->applyImpulse(bt::toBt(j), bt::toBt(arm));
      } else {
        velocity_ += j / std::max(mass, 1e-4f);
      }
      break;
    }
  }
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(const Vec3& p) {
  movePos_ = p;
  hasMovePos_ = true;
}

void Rigidbody::MoveRotation(const Quat& q) {
  moveRot_ = q;
  hasMoveRot_ = true;
}

bool Rigidbody::IsSleeping() const {
  ensureBuilt();
  return body_ && !body_->isActive();
}

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
  if (body_ && !neverSleep && !isKinematic) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
  }
}

void Rigidbody::ignoreCollisionWith(Rigidbody& other, bool ignore) {
  if (&other == this) return;
  const bool known = std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
  if (ignore && !known) {
    ignored_.push_back(&other);
    other.ignored_.push_back(this);
  } else if (!ignore && known) {
    std::erase(ignored_, &other);
    std::erase(other.ignored_, this);
  }
  if (body_ && other.body_) {
    body_->setIgnoreCollisionCheck(other.body_.get(), ignore);
    other.body_->setIgnoreCollisionCheck(body_.get(), ignore);
  }
}

}  // namespace crank
