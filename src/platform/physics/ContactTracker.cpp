#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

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
  std::map<Key, Pair> now;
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
    const bool trigger = c0->isTrigger || c1->isTrigger;
    const long long k0 = entityKey(*c0), k1 = entityKey(*c1);
    const bool swap = k1 < k0;
    const Key key = swap ? Key{k1, k0} : Key{k0, k1};
    auto known = pairs_.find(key);
    auto here = now.find(key);
    const float distance = pt.getDistance();
    if (known == pairs_.end() && here == now.end() &&
        distance > (trigger ? 0.0f : kEnterDistance))
      continue;
    if (here == now.end()) {
      Pair fresh;
      if (known != pairs_.end()) {
        fresh.a = known->second.a;
        fresh.b = known->second.b;
      } else {
        fresh.a = swap ? c1 : c0;
        fresh.b = swap ? c0 : c1;
      }
      fresh.trigger = trigger;
      here = now.emplace(key, fresh).first;
    }
    Pair& p = here->second;
    p.impulse += impulse;
    if (distance < p.depth) {
      p.depth = distance;
      const Vec3 onB = bt::toVec(pt.m_normalWorldOnB);  // points from body 1 to body 0
      p.normalOnA = swap ? -onB : onB;
      p.point = bt::toVec(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
    }
  }

  std::vector<std::pair<Pair, bool>> events;
  for (auto& [key, p] : now)
    if (!pairs_.count(key)) events.emplace_back(p, true);
  for (auto& [key, p] : pairs_)
    if (!now.count(key)) events.emplace_back(p, false);
  pairs_ = std::move(now);
  for (auto& [p, enter] : events) deliver(p, enter);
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
  std::erase_if(pairs_, [&](const auto& kv) {
    return kv.second.a == &c || kv.second.b == &c || kv.first.first == c.sequence() ||
           kv.first.second == c.sequence();
  });
}

void ContactTracker::forget(const Rigidbody& rb) {
  std::erase_if(pairs_, [&](const auto& kv) {
    return kv.first.first == rb.sequence() || kv.first.second == rb.sequence() ||
           (kv.second.a && kv.second.a->attachedRigidbody() == &rb) ||
           (kv.second.b && kv.second.b->attachedRigidbody() == &rb);
  });
}

}  // namespace crank
