#pragma once
// The physics world of one runtime, a per-runtime service: PhysicsWorld::of(rt). It owns a
// record for every Rigidbody and Collider (their Bullet objects and bookkeeping) behind
// generational handles; the components hold only their handle and their plain settings. It
// steps once per fixed step of game time (so slow motion slows it), after the FixedUpdate
// pass, then writes simulated poses back to the transforms and delivers trigger and contact
// callbacks.
//
// Bullet objects of newly enabled or changed bodies and colliders are made at defined points:
// before every step, before every query, and before a body command that needs its Bullet body
// (setting a velocity, an impulse). Reading a body's state never rebuilds anything.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsTypes.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace crank {

class Runtime;
class ContactTracker;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The runtime's world, hooked into its fixed step on first use.
  static PhysicsWorld& of(Runtime& rt);
  static PhysicsWorld* find(const Runtime& rt);  // null if none was made

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& g);

  // One step of dt seconds; the runtime's hook calls it.
  void step(float dt);
  // Makes the Bullet objects of newly enabled or changed bodies and colliders now (the world
  // does it at its defined points; this is for code that needs them at once).
  void flush();

  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
               const QueryFilter& filter = {});
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance, const QueryFilter& filter = {});
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                  RaycastHit* hit, const QueryFilter& filter = {});

  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bulletObjectCount() const;  // what Bullet itself holds
  long long stepCount() const { return steps_; }
  float stepSeconds() const { return lastDt_; }
  // Wall-clock seconds spent simulating since the world was made, for a frame-time display.
  double busySeconds() const { return busySeconds_; }

  // Raised after every physics step, before trigger and contact callbacks.
  Signal<> afterStep;

  // ---- records (the components' side) ----
  // A record lives from its component's first use to the component's end; enabling and
  // disabling the component puts it into the world and takes it out. A handle whose record is
  // gone finds nothing: every lookup below checks it.
  BodyHandle createBody(Rigidbody& rb);
  void destroyBody(BodyHandle h);
  void enableBody(BodyHandle h);
  void disableBody(BodyHandle h);
  BodyRecord* body(BodyHandle h) { return bodyRecords_.get(h); }
  const BodyRecord* body(BodyHandle h) const { return bodyRecords_.get(h); }
  bool contains(BodyHandle h) const { return bodyRecords_.get(h) != nullptr; }

  ColliderHandle createCollider(Collider& c);
  void destroyCollider(ColliderHandle h);
  void enableCollider(ColliderHandle h);
  void disableCollider(ColliderHandle h);
  ColliderRecord* collider(ColliderHandle h) { return colliderRecords_.get(h); }
  const ColliderRecord* collider(ColliderHandle h) const { return colliderRecords_.get(h); }
  bool contains(ColliderHandle h) const { return colliderRecords_.get(h) != nullptr; }

  // Two bodies' contacts are skipped until allowed again.
  void ignoreCollision(BodyRecord& a, BodyRecord& b, bool ignore);

  // Records' side.
  // The colliders that will make up this body's shape at the next build, in creation order.
  std::vector<const ColliderRecord*> upcomingParts(const BodyRecord& rb) const;
  void markDirty() { dirty_ = true; }
  void updateAabb(btCollisionObject* obj);
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Who a Bullet object (and compound child index) stands for.
  static Collider* colliderOf(const btCollisionObject* obj, int childIndex);
  static Rigidbody* bodyOf(const btCollisionObject* obj);

 private:
  BodyRecord* owningBody(const ColliderRecord& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  SlotTable<BodyRecord> bodyRecords_;
  SlotTable<ColliderRecord> colliderRecords_;
  std::vector<BodyRecord*> bodies_;         // those in the world, in creation order
  std::vector<ColliderRecord*> colliders_;  // those in the world, in creation order
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool dirty_ = false;
  bool hooked_ = false;
  double busySeconds_ = 0.0;
  long long steps_ = 0;
  float lastDt_ = 0.02f;
};

}  // namespace crank
