#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/RayHitCollector.h"
#include "platform/physics/RayWalker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweepHitCollector.h"

namespace crank {

using namespace physics_detail;

namespace {
// Queries without a limit still need an end point.
constexpr float kLongestQuery = 100000.0f;

template <class T>
void insertInOrder(std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
    return a->sequence() < b->sequence();
  });
  if (at == list.end() || *at != item) list.insert(at, item);
}

bool normalised(const Vec3& direction, Vec3& out) {
  const float len = glm::length(direction);
  if (!(len > 1e-8f)) return false;
  out = direction / len;
  return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
  world_->setGravity(bt::toBt(gravity_));
  // Only moving things need their bounds refreshed each step; whatever code moves (static
  // pieces, teleported bodies) is refreshed where it is moved.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave before the world goes; cut any that did not.
  for (Rigidbody* rb : bodies_) {
    rb->destroyBody();
    rb->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    c->destroyStandalone();
    c->world_ = nullptr;
    c->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
  PhysicsWorld& w = rt.service<PhysicsWorld>();
  if (!w.hooked_) {
    w.hooked_ = true;
    Runtime* r = &rt;
    rt.addFixedStepHook([&w, r] { w.step(r->time().fixedDeltaTime); });
  }
  return w;
}

PhysicsWorld* PhysicsWorld::find(const Runtime& rt) { return rt.findService<PhysicsWorld>(); }

void PhysicsWorld::setGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(bt::toBt(g));
  for (Rigidbody* rb : bodies_)
    if (rb->body_) rb->body_->activate();
}

int PhysicsWorld::bulletObjectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::updateAabb(btCollisionObject* obj) {
  if (obj && obj->getBroadphaseHandle()) world_->updateSingleAabb(obj);
}

// ---- registration ------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
  rb.world_ = this;
  rb.shapeDirty_ = true;
  insertInOrder(bodies_, &rb);
  dirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
  contacts_->forget(rb);
  rb.destroyBody();
  std::erase(bodies_, &rb);
  // Its colliders now belong to an ancestor's body or become static.
  for (Collider* c : colliders_)
    if (c->body_ == &rb) {
      c->destroyStandalone();
      c->body_ = nullptr;
      c->part_ = -1;
      c->dirty_ = true;
    }
  rb.parts_.clear();
  rb.world_ = nullptr;
  dirty_ = true;
}

void PhysicsWorld::addCollider(Collider& c) {
  c.world_ = this;
  c.dirty_ = true;
  insertInOrder(colliders_, &c);
  dirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  contacts_->forget(c);
  if (c.body_ && !c.object_) {
    // The body's compound points at this collider's shape: take the body down now, it is
    // rebuilt without it before the next step or query.
    Rigidbody* rb = c.body_;
    rb->destroyBody();
    std::erase(rb->parts_, &c);
  }
  c.destroyStandalone();
  c.body_ = nullptr;
  c.part_ = -1;
  c.world_ = nullptr;
  std::erase(colliders_, &c);
  dirty_ = true;
}

Rigidbody* PhysicsWorld::owningBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (rb->world_ == this) return rb;
  return nullptr;
}

void PhysicsWorld::flush() {
  if (!dirty_) return;
  dirty_ = false;
  // Who owns each collider now; bodies whose set of parts changes are rebuilt.
  for (Collider* c : colliders_) {
    Rigidbody* owner = owningBody(*c);
    const bool wantPart = owner && !c->isTrigger;
    const bool isPart = c->body_ && !c->object_;
    const bool hasObject = c->object_ != nullptr;
    if (owner == c->body_ && wantPart == isPart && (wantPart || hasObject) && !c->dirty_) continue;
    if (isPart) c->body_->shapeDirty_ = true;
    if (wantPart) owner->shapeDirty_ = true;
    c->destroyStandalone();
    c->body_ = owner;
    c->part_ = -1;
    c->dirty_ = true;
  }
  for (Rigidbody* rb : bodies_)
    if (rb->shapeDirty_) rb->destroyBody();
  for (Collider* c : colliders_)
    if ((c->isTrigger || !c->body_) && !c->object_) c->buildStandalone(*this);
  for (Rigidbody* rb : bodies_) {
    if (rb->body_ && !rb->shapeDirty_) continue;
    rb->parts_.clear();
    for (Collider* c : colliders_)
      if (c->body_ == rb && !c->isTrigger) rb->parts_.push_back(c);
    rb->build(*this);
  }
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.0f)) return;
  lastDt_ = dt;
  const auto started = std::chrono::steady_clock::now();
  flush();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->beforeStep(dt);
  for (Collider* c : colliders_)
    if (c->object_ && c->body_) c->placeStandalone();
  world_->stepSimulation(dt, 1, dt);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->afterStep();
  busySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ++steps_;
  const auto listeners = listeners_;
  for (PhysicsStepListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
      l->afterPhysicsStep();
  contacts_->update(*dispatcher_);
}

void PhysicsWorld::addListener(PhysicsStepListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
    listeners_.push_back(l);
}

void PhysicsWorld::removeListener(PhysicsStepListener* l) { std::erase(listeners_, l); }

// ---- queries -----------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  if (obj->getUserIndex() == kTagCollider) return static_cast<Collider*>(obj->getUserPointer());
  if (obj->getUserIndex() == kTagBody) {
    auto* rb = static_cast<Rigidbody*>(obj->getUserPointer());
    if (rb->parts_.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->parts_.size()))
      return rb->parts_[static_cast<size_t>(childIndex)];
    return rb->parts_.front();
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* obj) {
  if (obj && obj->getUserIndex() == kTagBody) return static_cast<Rigidbody*>(obj->getUserPointer());
  return nullptr;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, const QueryFilter& filter) {
  Vec3 dir;
  if (!normalised(direction, dir) || !(maxDistance > 0.0f)) return false;
  flush();
  const float length = std::min(maxDistance, kLongestQuery);
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  RayHitCollector cb(filter, from, to, length, false);
  RayWalker walker(from, to, cb);
  broadphase_->rayTest(from, to, walker);
  if (cb.hits.empty()) return false;
  if (hit) *hit = cb.hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter) {
  Vec3 dir;
  if (!normalised(direction, dir) || !(maxDistance > 0.0f)) return {};
  flush();
  const float length = std::min(maxDistance, kLongestQuery);
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  RayHitCollector cb(filter, from, to, length, true);
  RayWalker walker(from, to, cb);
  broadphase_->rayTest(from, to, walker);
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return cb.hits;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, RaycastHit* hit, const QueryFilter& filter) {
  Vec3 dir;
  if (!normalised(direction, dir) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return false;
  flush();
  const float length = std::min(maxDistance, kLongestQuery);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), bt::toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), bt::toBt(origin + dir * length));
  SweepHitCollector cb(filter, length);
  world_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.found) return false;
  if (hit) *hit = cb.hit;
  return true;
}

}  // namespace crank
