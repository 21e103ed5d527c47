// The Bullet side of a Rigidbody: building its body from its colliders, pushing changed
// settings, and the work before and after each step.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

using namespace physics_detail;

namespace {
// A body without colliders still moves; it just touches nothing.
btEmptyShape& emptyShape() {
  // Callers keep a bare pointer to this shape, so it is a function-local static that stays alive
  // after the call returns.
  static btEmptyShape shape;
  return shape;
}

// The volume-weighted middle of the parts, in the body's object frame.
Vec3 volumeCentre(const std::vector<float>& volumes, const std::vector<Vec3>& places) {
  Vec3 sum(0.0f);
  float total = 0.0f;
  for (size_t i = 0; i < volumes.size(); ++i) {
    // The floor keeps total above zero when there is at least one part, even if its volume is
    // zero. Volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3.
    const float v = std::max(volumes[i], 1e-6f);
    sum += places[i] * v;
    total += v;
  }
  return total > 0.0f ? sum / total : Vec3(0.0f);
}

// True when a lone part sits on the centre of mass unrotated, so its shape can serve the body
// without a compound. The absolute value of w is tested because q and -q are the same rotation.
bool plainShapeFits(size_t parts, const Vec3& partPos, const Quat& partRot, const Vec3& com) {
  return parts == 1 && glm::distance(partPos, com) < 1e-6f && std::fabs(partRot.w) > 1.0f - 1e-6f;
}

// What Bullet's mass properties get for a body of this mass and shape.
btVector3 localInertia(float mass, bool kinematic, bool hasParts, btCollisionShape& shape) {
  // Bullet treats zero mass as immovable: kinematic bodies want that, while the floor keeps a
  // dynamic body with mass 0 from turning static.
  const float m = kinematic ? 0.0f : std::max(mass, 1e-4f);
  btVector3 in(0, 0, 0);
  if (m > 0.0f) {
    // With no parts there is no shape to derive inertia from, so each axis gets a tenth of the
    // mass: mass 2 gives 0.2.
    if (hasParts)
      shape.calculateLocalInertia(m, in);
    else
      in = btVector3(1, 1, 1) * (0.1f * m);
  }
  return in;
}

// A frozen axis gets factor 0, which cancels motion along or around it; a free one gets 1.
Vec3 axisFactors(unsigned constraints, unsigned fx, unsigned fy, unsigned fz) {
  return Vec3((constraints & fx) ? 0.0f : 1.0f, (constraints & fy) ? 0.0f : 1.0f,
              (constraints & fz) ? 0.0f : 1.0f);
}
}  // namespace

BodyRecord::BodyRecord(PhysicsWorld& w, Rigidbody& o) : world(w), owner(o) {}
BodyRecord::~BodyRecord() = default;

long long BodyRecord::sequence() const { return owner.sequence(); }

// Makes the Bullet body anew from the current parts. Motion survives a rebuild because
// destroyBody() saves the velocities and they are set again below.
void BodyRecord::build() {
  destroyBody();
  const Transform& tf = owner.transform();

  // Fresh shapes for the parts that changed, and their place in the body's frame.
  for (size_t i = 0; i < parts.size(); ++i) {
    ColliderRecord* c = parts[i];
    const Vec3 scale = c->owner.transform().lossyScale();
    // An existing shape is reused unless its collider was marked dirty or its world scale differs
    // from the one it was built with.
    if (c->dirty || !c->shape.shape || scale != c->builtScale) {
      c->shape = c->owner.makeShape(scale, true);
      c->builtScale = scale;
      c->dirty = false;
    }
    c->part = static_cast<int>(i);
    c->relativeToBody(c->partPos, c->partRot);
  }
  // This has to follow the loop above, which refreshes the partPos and builtScale values averaged
  // here. An explicit centre of mass is left alone.
  if (!comExplicit) {
    std::vector<float> volumes;
    std::vector<Vec3> places;
    for (ColliderRecord* c : parts) {
      volumes.push_back(c->owner.volume(c->builtScale));
      places.push_back(c->partPos);
    }
    com = volumeCentre(volumes, places);
  }

  btCollisionShape* shape = &emptyShape();
  if (usesPlainShape()) {
    shape = parts.front()->shape.shape.get();  // one collider on the centre of mass
  } else if (!parts.empty()) {
    // Bullet puts a body's origin at its centre of mass, so each child is shifted by -com. A part
    // at y = 3 with com at y = 1 becomes a child at y = 2.
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    for (ColliderRecord* c : parts)
      compound->addChildShape(bt::pose(c->partPos - com, c->partRot), c->shape.shape.get());
    shape = compound.get();
  }

  const bool kinematic = owner.isKinematic;
  builtKinematic = kinematic;
  // Zero mass is a placeholder that leaves the body flagged static; applyBulletSettings() supplies
  // the real mass further down.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape, btVector3(0, 0, 0));
  body = std::make_unique<btRigidBody>(info);
  const Vec3 p = tf.position();
  const Quat r = tf.rotation();
  const btTransform t = bt::pose(originFor(p, r), r);
  body->setWorldTransform(t);
  body->setInterpolationWorldTransform(t);
  body->setUserPointer(this);
  // The tag tells this user pointer apart from that of a standalone collider object, which holds a
  // ColliderRecord and carries kTagCollider.
  body->setUserIndex(kTagBody);
  int flags = body->getCollisionFlags();
  if (parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (kinematic) body->setActivationState(DISABLE_DEACTIVATION);
  // The body holds a single friction and bounciness, so the first part's values stand for all of
  // them.
  if (!parts.empty()) {
    body->setFriction(parts[0]->owner.friction);
    body->setRestitution(parts[0]->owner.bounciness);
  }
  applied = Applied{};
  // Must come before addRigidBody(), which looks at the static flag and the gravity flag to decide
  // how the world treats the body.
  applyBulletSettings(world.stepSeconds());
  if (kinematic)
    world.bullet().addRigidBody(body.get(), kGroupKinematic, kMaskKinematic);
  else
    world.bullet().addRigidBody(body.get(), kGroupDynamic, kMaskDynamic);
  if (!kinematic) {
    body->setLinearVelocity(bt::toBt(velocity));
    body->setAngularVelocity(bt::toBt(angularVelocity));
  }
  // The ignore lists live in the Bullet bodies and are lost with them, so a rebuild enters the
  // pair again on both sides. Records that have no body are skipped.
  for (BodyRecord* other : ignored)
    if (other->body) {
      body->setIgnoreCollisionCheck(other->body.get(), true);
      other->body->setIgnoreCollisionCheck(body.get(), true);
    }
  shapeDirty = false;
}

// Does nothing without a body. Otherwise the order matters: velocities are read and the other
// bodies' ignore entries cleared while the pointer is still valid, then the body leaves the world
// before it is freed, and the compound goes after the body that points to it.
void BodyRecord::destroyBody() {
  if (!body) return;
  velocity = bt::toVec(body->getLinearVelocity());
  angularVelocity = bt::toVec(body->getAngularVelocity());
  for (BodyRecord* other : ignored)
    if (other->body) other->body->setIgnoreCollisionCheck(body.get(), false);
  world.bullet().removeRigidBody(body.get());
  body.reset();
  compound.reset();
  // A negative index makes ColliderRecord::transformChanged() stop treating the collider as a
  // built part until build() numbers it again.
  for (ColliderRecord* c : parts) c->part = -1;
  shapeDirty = true;
}

bool BodyRecord::usesPlainShape() const {
  return !parts.empty() && plainShapeFits(parts.size(), parts[0]->partPos, parts[0]->partRot, com);
}

// Works out the centre of mass and inertia for the parts the world reports as upcoming, using
// temporary shapes and the same helpers as build(). The record and the live body are not changed.
BodyRecord::Layout BodyRecord::upcomingLayout() const {
  const std::vector<const ColliderRecord*> next = world.upcomingParts(*this);
  std::vector<Collider::Shape> shapes;
  std::vector<float> volumes;
  std::vector<Vec3> places;
  std::vector<Quat> turns;
  for (const ColliderRecord* c : next) {
    const Vec3 scale = c->owner.transform().lossyScale();
    shapes.push_back(c->owner.makeShape(scale, true));
    volumes.push_back(c->owner.volume(scale));
    Vec3 p;
    Quat q;
    c->relativeTo(owner.transform(), p, q);
    places.push_back(p);
    turns.push_back(q);
  }
  Layout out;
  out.com = comExplicit ? com : volumeCentre(volumes, places);
  if (inertiaExplicit) {
    out.inertia = inertia;
    return out;
  }
  btCollisionShape* shape = &emptyShape();
  // Declared outside the branch because shape may point to it until localInertia() has run.
  btCompoundShape compoundShape(true, static_cast<int>(next.size()));
  if (!next.empty() && plainShapeFits(next.size(), places[0], turns[0], out.com)) {
    shape = shapes[0].shape.get();
  } else if (!next.empty()) {
    for (size_t i = 0; i < next.size(); ++i)
      compoundShape.addChildShape(bt::pose(places[i] - out.com, turns[i]), shapes[i].shape.get());
    shape = &compoundShape;
  }
  out.inertia = bt::toVec(localInertia(owner.mass, owner.isKinematic, !next.empty(), *shape));
  return out;
}

// Called when a part has moved within the body. A compound is adjusted in place with com
// unchanged; a plain shape requires a full build(), which also recomputes an automatic com.
void BodyRecord::placeParts() {
  if (!compound) {
    // A plain shape cannot sit off the centre of mass: make the body again with a compound.
    if (!parts.empty() && active && body) build();
    return;
  }
  // The last argument asks Bullet to recompute the compound's bounds, which is needed once: with
  // three parts, only i = 2 passes true.
  for (size_t i = 0; i < parts.size(); ++i)
    compound->updateChildTransform(static_cast<int>(i),
                                   bt::pose(parts[i]->partPos - com, parts[i]->partRot),
                                   i + 1 == parts.size());
  // A mass of -1 stands for "not applied", so the next applyBulletSettings() finds a difference
  // and computes the inertia again.
  if (!inertiaExplicit) applied.mass = -1.0f;  // automatic inertia follows the new layout
  if (active && body) world.updateAabb(body.get());
}

// Runs from build() and before each step. Each group of settings is compared with what was last
// applied, and Bullet is called just for those that differ.
void BodyRecord::applyBulletSettings(float dt) {
  if (!body) return;
  const Rigidbody& o = owner;
  if (applied.mass != o.mass || builtKinematic != o.isKinematic) {
    applied.mass = o.mass;
    const float m = o.isKinematic ? 0.0f : std::max(o.mass, 1e-4f);
    btVector3 in = localInertia(o.mass, o.isKinematic, !parts.empty(), *body->getCollisionShape());
    if (m > 0.0f && inertiaExplicit) in = bt::toBt(inertia);
    body->setMassProps(m, in);
    // setMassProps() changes the local inertia; this brings the world-space tensor into line with
    // it.
    body->updateInertiaTensor();
    // Writes the automatic result back, so inertia holds what Bullet uses in either mode.
    if (!inertiaExplicit) inertia = bt::toVec(in);
  }
  // The step length takes part in the comparison because the damping values are computed from it.
  if (applied.drag != o.drag || applied.angularDrag != o.angularDrag || applied.dt != dt) {
    applied.drag = o.drag;
    applied.angularDrag = o.angularDrag;
    applied.dt = dt;
    body->setDamping(bulletDamping(o.drag, dt), bulletDamping(o.angularDrag, dt));
  }
  if (applied.gravity != o.useGravity) {
    applied.gravity = o.useGravity;
    int f = body->getFlags();
    if (o.useGravity) {
      body->setFlags(f & ~BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(bt::toBt(world.gravity()));
    } else {
      // The flag keeps the world from assigning its gravity when the body is added, but does not
      // remove gravity already stored in the body, hence the explicit zero.
      body->setFlags(f | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(btVector3(0, 0, 0));
    }
  }
  if (applied.constraints != o.constraints) {
    applied.constraints = o.constraints;
    using namespace RigidbodyConstraints;
    body->setLinearFactor(
        bt::toBt(axisFactors(o.constraints, FreezePositionX, FreezePositionY, FreezePositionZ)));
    body->setAngularFactor(
        bt::toBt(axisFactors(o.constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ)));
  }
  // Kinematic bodies are left out because build() already disabled their deactivation. Going back
  // needs the forced call, since setActivationState() does not leave DISABLE_DEACTIVATION.
  if (!o.isKinematic && applied.neverSleep != o.neverSleep) {
    applied.neverSleep = o.neverSleep;
    if (o.neverSleep)
      body->setActivationState(DISABLE_DEACTIVATION);
    else
      body->forceActivationState(ACTIVE_TAG);
  }
  if (applied.ccd != o.continuousCollision) {
    applied.ccd = o.continuousCollision;
    btVector3 lo, hi;
    body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = hi - lo;
    // Sized by the thinnest side: bounds of 2 x 1 x 0.4 give a motion threshold of 0.2 and a sweep
    // radius of 0.16. A threshold of 0 turns the sweep off.
    const float minExtent = std::max(0.01f, std::min({e.x(), e.y(), e.z()}));
    body->setCcdMotionThreshold(o.continuousCollision ? 0.5f * minExtent : 0.0f);
    body->setCcdSweptSphereRadius(o.continuousCollision ? 0.4f * minExtent : 0.0f);
  }
}

void BodyRecord::beforeStep(float dt) {
  if (!body) return;
  // Collision flags and filter groups are chosen in build(), so a switch between kinematic and
  // dynamic needs a new body before anything else is applied.
  if (builtKinematic != owner.isKinematic && active) build();
  applyBulletSettings(dt);
  // A request for position alone keeps the current rotation, and the reverse. Clearing both flags
  // makes each request count for one step.
  if (hasMovePos || hasMoveRot) {
    const Vec3 p = hasMovePos ? movePos : position();
    const Quat r = hasMoveRot ? glm::normalize(moveRot) : rotation();
    hasMovePos = hasMoveRot = false;
    owner.transform().setWorldPoseSilently(p, r);
    placeAt(p, r);
  }
  if (!owner.isKinematic && (force != Vec3(0.0f) || torque != Vec3(0.0f))) {
    // A sleeping body would not respond to the force, so it is woken first.
    body->activate();
    body->applyCentralForce(bt::toBt(force));
    body->applyTorque(bt::toBt(torque));
  }
  // Cleared for kinematic bodies too, so forces collected meanwhile do not burst out when the body
  // becomes dynamic.
  force = torque = Vec3(0.0f);
  velocityBeforeStep = bt::toVec(body->getLinearVelocity());
}

void BodyRecord::afterStep() {
  if (!body || owner.isKinematic || !body->isActive()) return;
  const btVector3 w = body->getAngularVelocity();
  const float len = w.length();
  const float maxSpin = owner.maxAngularVelocity;
  // Scales the spin down and keeps its axis: length 14 with a limit of 7 is halved. A negative
  // limit counts as 0 and stops the spin.
  if (len > maxSpin && len > 0.0f) body->setAngularVelocity(w * (std::max(maxSpin, 0.0f) / len));
  const btTransform& t = body->getWorldTransform();
  const Quat r = glm::normalize(bt::toQuat(t.getRotation()));
  // The Bullet origin is the centre of mass, so the rotated com is subtracted: origin y = 5 with
  // com y = 1, unrotated, puts the object at y = 4.
  owner.transform().setWorldPoseSilently(bt::toVec(t.getOrigin()) - r * com, r);
}

void BodyRecord::teleport() {
  if (!body) return;
  placeAt(owner.transform().position(), owner.transform().rotation());
}

void BodyRecord::placeAt(const Vec3& p, const Quat& r) {
  const btTransform t = bt::pose(originFor(p, r), r);
  body->setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
  // transforms, so that gap is kept. For a dynamic body it is closed, making this a jump; its
  // velocities are untouched.
  if (!owner.isKinematic) {
    body->setInterpolationWorldTransform(t);
    body->activate(true);
  }
  if (active) world.updateAabb(body.get());
}

// Without a body this returns the stored velocity, which destroyBody() fills in, so the value
// stays readable between builds.
Vec3 BodyRecord::linearVelocity() const {
  return body ? bt::toVec(body->getLinearVelocity()) : velocity;
}

Vec3 BodyRecord::spin() const {
  return body ? bt::toVec(body->getAngularVelocity()) : angularVelocity;
}

Vec3 BodyRecord::position() const {
  if (!body) return owner.transform().position();
  const btTransform& t = body->getWorldTransform();
  return bt::toVec(t.getOrigin()) - bt::toQuat(t.getRotation()) * com;
}

Quat BodyRecord::rotation() const {
  if (!body) return owner.transform().rotation();
  return glm::normalize(bt::toQuat(body->getWorldTransform().getRotation()));
}

Vec3 BodyRecord::worldCenterOfMass() const {
  if (body) return bt::toVec(body->getWorldTransform().getOrigin());
  return owner.transform().position() + owner.transform().rotation() * com;
}

}  // namespace crank
