/*
 * Keeps Bullet's world in step with the components' records and answers ray and sphere queries
 * against it. Enabling, disabling or re-parenting work marks the world dirty; flush() later
 * settles which body owns each collider and builds the Bullet objects, so several changes cost one
 * rebuild. step() and the queries flush first, then work on current objects. The lists of active
 * bodies and colliders are sorted by creation number, which fixes the order of stepping and of the
 * parts in a body. Bullet objects lead back to their records through user index and pointer.
 */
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
#include "platform/physics/PhysicsRecords.h"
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
  // The list must already be sorted by sequence(). An item that is present is found at its own
  // place and not added twice.
  auto at = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
    return a->sequence() < b->sequence();
  });
  if (at == list.end() || *at != item) list.insert(at, item);
}

bool normalised(const Vec3& direction, Vec3& out) {
  const float len = glm::length(direction);
  // Written as a negated comparison so that a NaN length is refused along with a near-zero one;
  // `out` is then left untouched.
  if (!(len > 1e-8f)) return false;
  out = direction / len;
  return true;
}
}  // namespace

// Each Bullet part takes raw pointers to the ones before it, so the members' declaration order
// matters: the world is made last of the five and destroyed before the parts it uses. The record
// tables are declared later still and are gone before the world is.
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

// The runtime takes its objects down before its services, so every component has given back
// its record by now; the tables free whatever is left.
PhysicsWorld::~PhysicsWorld() {
  // Bodies go first, because their compounds point at shapes that the collider records hold.
  for (BodyRecord* rb : bodies_) rb->destroyBody();
  for (ColliderRecord* c : colliders_) c->destroyStandalone();
}

PhysicsWorld& PhysicsWorld::of(Runtime& rt) {
  PhysicsWorld& w = rt.service<PhysicsWorld>();
  // Without the flag every call would add another hook, and the world would step several times per
  // fixed step. The hook reads fixedDeltaTime when it runs, so a changed step length is picked up.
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
  // Sleeping bodies are not integrated and would hang where they rest under the new gravity, so
  // they are woken.
  for (BodyRecord* rb : bodies_)
    if (rb->body) rb->body->activate();
}

int PhysicsWorld::bulletObjectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::updateAabb(btCollisionObject* obj) {
  // An object without a broadphase proxy is not in the world and has no bounds to refresh.
  if (obj && obj->getBroadphaseHandle()) world_->updateSingleAabb(obj);
}

// ---- records ---------------------------------------------------------------------------

BodyHandle PhysicsWorld::createBody(Rigidbody& rb) {
  return bodyRecords_.insert(std::make_unique<BodyRecord>(*this, rb));
}

void PhysicsWorld::destroyBody(BodyHandle h) {
  BodyRecord* rb = body(h);
  if (!rb) return;
  disableBody(h);
  // The ignore lists hold raw pointers in both directions, so each partner must drop this record
  // before it is freed.
  for (BodyRecord* other : rb->ignored) std::erase(other->ignored, rb);
  bodyRecords_.erase(h);
}

void PhysicsWorld::enableBody(BodyHandle h) {
  BodyRecord* rb = body(h);
  if (!rb || rb->active) return;
  rb->active = true;
  // Nothing is built here; the next flush() makes the Bullet body and gathers its parts.
  rb->shapeDirty = true;
  insertInOrder(bodies_, rb);
  dirty_ = true;
}

void PhysicsWorld::disableBody(BodyHandle h) {
  BodyRecord* rb = body(h);
  if (!rb || !rb->active) return;
  contacts_->forget(rb->owner);
  rb->destroyBody();
  std::erase(bodies_, rb);
  // Its colliders now belong to an ancestor's body or become static.
  for (ColliderRecord* c : colliders_)
    if (c->body == rb) {
      // Matters for triggers riding on the body, which have an object of their own; parts have
      // none.
      c->destroyStandalone();
      c->body = nullptr;
      c->part = -1;
      c->dirty = true;
    }
  rb->parts.clear();
  rb->active = false;
  dirty_ = true;
}

ColliderHandle PhysicsWorld::createCollider(Collider& c) {
  return colliderRecords_.insert(std::make_unique<ColliderRecord>(*this, c));
}

void PhysicsWorld::destroyCollider(ColliderHandle h) {
  if (!collider(h)) return;
  disableCollider(h);
  colliderRecords_.erase(h);
}

void PhysicsWorld::enableCollider(ColliderHandle h) {
  ColliderRecord* c = collider(h);
  if (!c || c->active) return;
  c->active = true;
  c->dirty = true;
  insertInOrder(colliders_, c);
  dirty_ = true;
}

void PhysicsWorld::disableCollider(ColliderHandle h) {
  ColliderRecord* c = collider(h);
  if (!c || !c->active) return;
  contacts_->forget(c->owner);
  // A body without an own object marks a compound part. A trigger that follows a body has an
  // object, so its removal leaves the body standing.
  if (c->body && !c->object) {
    // The body's compound points at this collider's shape: take the body down now, it is
    // rebuilt without it before the next step or query.
    BodyRecord* rb = c->body;
    rb->destroyBody();
    std::erase(rb->parts, c);
  }
  c->destroyStandalone();
  c->body = nullptr;
  c->part = -1;
  c->active = false;
  std::erase(colliders_, c);
  dirty_ = true;
}

void PhysicsWorld::ignoreCollision(BodyRecord& a, BodyRecord& b, bool ignore) {
  if (&a == &b) return;
  // Both lists are changed together, so looking in one is enough.
  const bool known = std::find(a.ignored.begin(), a.ignored.end(), &b) != a.ignored.end();
  if (ignore && !known) {
    a.ignored.push_back(&b);
    b.ignored.push_back(&a);
  } else if (!ignore && known) {
    std::erase(a.ignored, &b);
    std::erase(b.ignored, &a);
  }
  // Bullet can be told only while both bodies exist there; the lists keep the choice in any case.
  if (a.body && b.body) {
    a.body->setIgnoreCollisionCheck(b.body.get(), ignore);
    b.body->setIgnoreCollisionCheck(a.body.get(), ignore);
  }
}

// Searches from the collider's own object upwards, so the nearest active body wins. A disabled
// body is passed over, and its colliders go to the next active one above.
BodyRecord* PhysicsWorld::owningBody(const ColliderRecord& c) const {
  for (const Transform* t = &c.owner.transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
      if (BodyRecord* r = bodyRecords_.get(rb->handle()); r && r->active) return r;
  return nullptr;
}

// Asks owningBody() afresh because c->body may be out of date until the next flush. The test and
// order match those in flush(), so the result agrees with what it will build.
std::vector<const ColliderRecord*> PhysicsWorld::upcomingParts(const BodyRecord& rb) const {
  std::vector<const ColliderRecord*> parts;
  for (const ColliderRecord* c : colliders_)
    if (!c->owner.isTrigger && owningBody(*c) == &rb) parts.push_back(c);
  return parts;
}

void PhysicsWorld::flush() {
  if (!dirty_) return;
  // Cleared before the work, so a markDirty() made during it holds for the next flush.
  dirty_ = false;
  // Who owns each collider now; bodies whose set of parts changes are rebuilt.
  for (ColliderRecord* c : colliders_) {
    BodyRecord* owner = owningBody(*c);
    const bool wantPart = owner && !c->owner.isTrigger;
    const bool isPart = c->body && !c->object;
    const bool hasObject = c->object != nullptr;
    // Skips a collider whose owner and role are unchanged and which has what its role needs. A
    // newly enabled static collider has no owner before or after, but no object either, so it goes
    // on to be built.
    if (owner == c->body && wantPart == isPart && (wantPart || hasObject) && !c->dirty) continue;
    // c->body is still the old owner here: a collider moving from one body to another makes both
    // rebuild.
    if (isPart) c->body->shapeDirty = true;
    if (wantPart) owner->shapeDirty = true;
    c->destroyStandalone();
    c->body = owner;
    c->part = -1;
    c->dirty = true;
  }
  // All outdated bodies come down before anything is built, so no old compound is left using a
  // shape that is about to change.
  for (BodyRecord* rb : bodies_)
    if (rb->shapeDirty) rb->destroyBody();
  for (ColliderRecord* c : colliders_)
    if ((c->owner.isTrigger || !c->body) && !c->object) c->buildStandalone();
  for (BodyRecord* rb : bodies_) {
    if (rb->body && !rb->shapeDirty) continue;
    // Filled in creation order; colliderOf() uses the position in this list as the compound child
    // index.
    rb->parts.clear();
    for (ColliderRecord* c : colliders_)
      if (c->body == rb && !c->owner.isTrigger) rb->parts.push_back(c);
    rb->build();
  }
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  // Also refuses NaN.
  if (!(dt > 0.0f)) return;
  lastDt_ = dt;
  const auto started = std::chrono::steady_clock::now();
  flush();
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->beforeStep(dt);
  // Colliders with both an object and a body are triggers riding on it. Bullet does not carry them
  // along, so they are placed anew before each simulation.
  for (ColliderRecord* c : colliders_)
    if (c->object && c->body) c->placeStandalone();
  // At most one substep, as long as dt itself: a dt of 0.02 gives exactly one substep of 0.02,
  // with no remainder carried over.
  world_->stepSimulation(dt, 1, dt);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->afterStep();
  // Covers the flush and the simulation, but not the listeners and callbacks below.
  busySeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ++steps_;
  afterStep.emit();
  // Comes last, when the loops over the lists are done, since callbacks may enable or disable
  // components.
  contacts_->update(*dispatcher_);
}

// ---- queries -----------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* obj, int childIndex) {
  if (!obj) return nullptr;
  // The user pointer leads to a record, not a component; the index tells which record type to cast
  // to.
  if (obj->getUserIndex() == kTagCollider)
    return &static_cast<ColliderRecord*>(obj->getUserPointer())->owner;
  if (obj->getUserIndex() == kTagBody) {
    const auto* rb = static_cast<const BodyRecord*>(obj->getUserPointer());
    if (rb->parts.empty()) return nullptr;
    // An index outside the parts, such as -1, falls back to the first part.
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->parts.size()))
      return &rb->parts[static_cast<size_t>(childIndex)]->owner;
    return &rb->parts.front()->owner;
  }
  return nullptr;
}

Rigidbody* PhysicsWorld::bodyOf(const btCollisionObject* obj) {
  // Gives null for a trigger riding on a body too, since its object carries the collider tag.
  if (obj && obj->getUserIndex() == kTagBody)
    return &static_cast<BodyRecord*>(obj->getUserPointer())->owner;
  return nullptr;
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit* hit, const QueryFilter& filter) {
  Vec3 dir;
  if (!normalised(direction, dir) || !(maxDistance > 0.0f)) return false;
  flush();
  // An infinite distance becomes 100000, because the end point must be finite.
  const float length = std::min(maxDistance, kLongestQuery);
  const btVector3 from = bt::toBt(origin), to = bt::toBt(origin + dir * length);
  RayHitCollector cb(filter, from, to, length, false);
  RayWalker walker(from, to, cb);
  broadphase_->rayTest(from, to, walker);
  if (cb.hits.empty()) return false;
  // On a miss the caller's `hit` keeps its old contents.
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
  // The broadphase does not report objects by distance, hence the sort; hits at equal distance
  // stay in the order they were found.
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
  // The poses place the sphere's centre: with radius 0.5 and distance 10, surfaces up to 10.5
  // ahead can be touched.
  const btTransform from(btQuaternion::getIdentity(), bt::toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), bt::toBt(origin + dir * length));
  SweepHitCollector cb(filter, length);
  world_->convexSweepTest(&sphere, from, to, cb);
  if (!cb.found) return false;
  if (hit) *hit = cb.hit;
  return true;
}

}  // namespace crank
