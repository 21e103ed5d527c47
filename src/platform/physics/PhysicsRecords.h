#pragma once
// What the physics world keeps for each body and collider component: the Bullet objects and
// the bookkeeping around them. Only the physics layer's own sources see these; components
// reach their record through their handle, and the world alone creates, links and frees them.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHandle.h"

class btRigidBody;
class btCompoundShape;
class btCollisionObject;

namespace crank {

class PhysicsWorld;
class Rigidbody;
class Transform;

struct ColliderRecord {
  ColliderRecord(PhysicsWorld& world, Collider& owner);
  ~ColliderRecord();

  PhysicsWorld& world;
  Collider& owner;
  bool active = false;         // in the world (its component is enabled)
  BodyRecord* body = nullptr;  // set while this collider is part of a body or follows one
  int part = -1;               // index among the body's compound children
  Collider::Shape shape;
  std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
  Vec3 builtScale{1.0f};
  Vec3 partPos{0.0f};
  Quat partRot{math::identity()};
  bool dirty = true;

  long long sequence() const;
  void buildStandalone();
  void destroyStandalone();
  void placeStandalone();
  void transformChanged();
  // Pose of the shape relative to the body's object (for parts) or to the world.
  void relativeToBody(Vec3& pos, Quat& rot) const;
  void relativeTo(const Transform& bodyTransform, Vec3& pos, Quat& rot) const;
  void worldPose(Vec3& pos, Quat& rot) const;
};

struct BodyRecord {
  BodyRecord(PhysicsWorld& world, Rigidbody& owner);
  ~BodyRecord();

  PhysicsWorld& world;
  Rigidbody& owner;
  bool active = false;  // in the world (its component is enabled)
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> parts;  // compound child index -> collider
  bool shapeDirty = true;

  Vec3 com{0.0f};
  bool comExplicit = false;
  Vec3 inertia{1.0f};
  bool inertiaExplicit = false;

  Vec3 force{0.0f}, torque{0.0f};
  Vec3 velocity{0.0f}, angularVelocity{0.0f};  // kept while no Bullet body exists
  Vec3 velocityBeforeStep{0.0f};
  bool hasMovePos = false, hasMoveRot = false;
  Vec3 movePos{0.0f};
  Quat moveRot{math::identity()};
  std::vector<BodyRecord*> ignored;

  // What Bullet was last given, so that changed settings are pushed once.
  struct Applied {
    float mass = -1, drag = -1, angularDrag = -1, dt = -1;
    bool gravity = true, neverSleep = false, ccd = false;
    unsigned constraints = ~0u;
  } applied;
  bool builtKinematic = false;

  long long sequence() const;
  void build();  // (re)creates the Bullet body from the attached colliders
  void destroyBody();
  void beforeStep(float dt);
  void afterStep();
  void applyBulletSettings(float dt);
  void teleport();  // to where its object is now
  void placeAt(const Vec3& objPos, const Quat& objRot);
  void placeParts();
  bool usesPlainShape() const;
  Vec3 originFor(const Vec3& objPos, const Quat& objRot) const { return objPos + objRot * com; }

  // The body's state as Bullet has it, or as kept while it has no Bullet body.
  Vec3 linearVelocity() const;
  Vec3 spin() const;
  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;

  // Centre of mass and inertia as the next build will make them, worked out without building
  // anything (for a body enabled since the last defined point).
  struct Layout {
    Vec3 com{0.0f};
    Vec3 inertia{1.0f};
  };
  Layout upcomingLayout() const;
  bool awaitsBuild() const { return active && !body; }
};

}  // namespace crank
