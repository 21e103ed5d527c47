#pragma once
// The physics world of one runtime, a per-runtime service: PhysicsWorld::of(rt). It steps once
// per fixed step of game time (so slow motion slows it), after the FixedUpdate pass, then
// writes simulated poses back to the transforms and delivers trigger and contact callbacks.

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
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

// Told after every physics step, before trigger and contact callbacks.
class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  virtual void afterPhysicsStep() = 0;
};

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
  // Creates the Bullet objects of newly enabled bodies and colliders (done before every
  // step and query; exposed for code that needs them at once).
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

  void addListener(PhysicsStepListener* l);
  void removeListener(PhysicsStepListener* l);

  // Component side.
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void markDirty() { dirty_ = true; }
  void updateAabb(btCollisionObject* obj);
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // Who a Bullet object (and compound child index) stands for.
  static Collider* colliderOf(const btCollisionObject* obj, int childIndex);
  static Rigidbody* bodyOf(const btCollisionObject* obj);

 private:
  Rigidbody* owningBody(const Collider& c) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<Rigidbody*> bodies_;    // in creation order
  std::vector<Collider*> colliders_;  // in creation order
  std::vector<PhysicsStepListener*> listeners_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  bool dirty_ = false;
  bool hooked_ = false;
  double busySeconds_ = 0.0;
  long long steps_ = 0;
  float lastDt_ = 0.02f;
};

}  // namespace crank
