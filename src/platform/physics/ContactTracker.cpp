#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

namespace {
// A new solid contact counts once the shapes are this close; once touching, a pair lasts as
// long as Bullet keeps any point for it, which keeps resting contacts from flickering.
constexpr float kEnterDistance = 0.005f;

template <class Fn>
void forEachLiveComponent(GameObject& obj, Fn&& fn) {
  if (obj.destroyed() || !obj.activeInHierarchy()) return;
  for (size_t j = 0; j < obj.components().size(); ++j) {
    Component& c = *obj.components()[j];
    if (!c.life().started || !c.life().enabledCalled || c.life().destroyed) continue;
    fn(c);
    if (obj.destroyed() || !obj.activeInHierarchy()) break;
  }
}

// Contacts are reported after the step that resolved them: the speed they hit with is the
// one from before it.
Vec3 velocityOf(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb && rb->inWorld() ? rb->velocityBeforeStep() : Vec3(0.0f);
}
}  // namespace

long long ContactTracker::entityKey(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb && !c.isTrigger ? rb->sequence() : c.sequence();
}

void ContactTracker::update(btCollisionDispatcher& dispatcher) {
  // One entry per manifold that counts as touching, merged per pair after sorting.
  now_.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    int best = 0;
    float impulse = 0.0f;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      impulse += pt.getAppliedImpulse();
      if (pt.getDistance() < m->getContactPoint(best).getDistance()) best = k;
    }
    const btManifoldPoint& pt = m->getContactPoint(best);
    Collider* c0 = PhysicsWorld::colliderOf(m->getBody0(), pt.m_index0);
    Collider* c1 = PhysicsWorld::colliderOf(m->getBody1(), pt.m_index1);
    if (!c0 || !c1 || (c0->isTrigger && c1->isTrigger)) continue;
    Rigidbody* b0 = c0->attachedRigidbody();
    if (b0 && b0 == c1->attachedRigidbody()) continue;  // a body against its own trigger
    const long long k0 = entityKey(*c0), k1 = entityKey(*c1);
    const bool swap = k1 < k0;
    Pair p;
    p.key = swap ? Key{k1, k0} : Key{k0, k1};
    p.order = i;
    p.a = swap ? c1 : c0;
    p.b = swap ? c0 : c1;
    p.trigger = c0->isTrigger || c1->isTrigger;
    p.impulse = impulse;
    p.depth = pt.getDistance();
    const Vec3 onB = bt::toVec(pt.m_normalWorldOnB);  // points from body 1 to body 0
    p.normalOnA = swap ? -onB : onB;
    p.point = bt::toVec(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
    now_.push_back(p);
  }
  // Sorted by pair, then by manifold order, which is stable from step to step.
  std::sort(now_.begin(), now_.end(), [](const Pair& x, const Pair& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });

  // Merge manifolds of one pair, and walk the last step's pairs alongside (both sorted).
  events_.clear();
  size_t out = 0, old = 0;
  for (size_t i = 0; i < now_.size();) {
    Pair merged = now_[i];
    size_t j = i + 1;
    for (; j < now_.size() && now_[j].key == merged.key; ++j) {
      merged.impulse += now_[j].impulse;
      if (now_[j].depth < merged.depth) {
        merged.depth = now_[j].depth;
        merged.point = now_[j].point;
        merged.normalOnA = now_[j].normalOnA;
      }
    }
    i = j;
    for (; old < pairs_.size() && pairs_[old].key < merged.key; ++old)
      events_.emplace_back(pairs_[old], false);  // gone since the last step
    const bool known = old < pairs_.size() && pairs_[old].key == merged.key;
    if (known) {
      merged.a = pairs_[old].a;  // the colliders an exit will name stay the ones it entered with
      merged.b = pairs_[old].b;
      ++old;
    } else if (merged.depth > (merged.trigger ? 0.0f : kEnterDistance)) {
      continue;  // close, but a new pair counts only once the shapes touch
    } else {
      events_.emplace_back(merged, true);
    }
    now_[out++] = merged;
  }
  for (; old < pairs_.size(); ++old) events_.emplace_back(pairs_[old], false);
  now_.resize(out);
  pairs_.swap(now_);
  if (events_.empty()) return;
  // Enters first, then exits, each in pair order. Callbacks may add or remove bodies (and so
  // pairs): deliver from a copy.
  std::stable_partition(events_.begin(), events_.end(), [](const auto& e) { return e.second; });
  const auto events = events_;
  for (const auto& [p, enter] : events) deliver(p, enter);
}

void ContactTracker::deliver(const Pair& p, bool enter) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? p.a : p.b;
    Collider* other = side == 0 ? p.b : p.a;
    // Something earlier in this delivery may have taken either out of the world.
    if (!self->inWorld() || !other->inWorld()) return;
    GameObject& otherObj = other->gameObject();
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
      targets[1] = &rb->gameObject();
    if (p.trigger) {
      for (GameObject* t : targets)
        if (t)
          forEachLiveComponent(*t, [&](Component& c) {
            if (enter)
              c.OnTriggerEnter(otherObj);
            else
              c.OnTriggerExit(otherObj);
          });
      continue;
    }
    Collision info;
    info.gameObject = &otherObj;
    info.point = p.point;
    info.normal = side == 0 ? p.normalOnA : -p.normalOnA;
    info.relativeVelocity = velocityOf(*self) - velocityOf(*other);
    info.impulse = p.impulse;
    for (GameObject* t : targets)
      if (t)
        forEachLiveComponent(*t, [&](Component& c) {
          if (enter)
            c.OnCollisionEnter(info);
          else
            c.OnCollisionExit(info);
        });
  }
}

void ContactTracker::forget(const Collider& c) {
  std::erase_if(pairs_, [&](const Pair& p) {
    return p.a == &c || p.b == &c || p.key.first == c.sequence() || p.key.second == c.sequence();
  });
}

void ContactTracker::forget(const Rigidbody& rb) {
  std::erase_if(pairs_, [&](const Pair& p) {
    return p.key.first == rb.sequence() || p.key.second == rb.sequence() ||
           (p.a && p.a->attachedRigidbody() == &rb) || (p.b && p.b->attachedRigidbody() == &rb);
  });
}

}  // namespace crank
