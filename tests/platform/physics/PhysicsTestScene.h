/*
 * Builds ready-made objects in a Runtime and records the physics callbacks they receive. The
 * builders return references to the created objects, so a test can change a property or add a
 * component before running frames. logCallbacks attaches a CallbackLog that appends to a vector
 * owned by the test, and several objects can share one vector to show their events in order.
 */
#pragma once
// Small builders for physics tests: ground, boxes, spheres and a component that writes down
// the callbacks it gets.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace crank::test {

inline GameObject& makeGround(Runtime& rt, float top = 0.0f, const std::string& name = "ground") {
  auto& g = rt.CreateObject(name);
  // The slab is 1 thick, so its centre lies half a unit below the wanted surface: top = 0 gives y
  // = -1 to 0.
  g.transform().setPosition(Vec3(0, top - 0.5f, 0));
  g.AddComponent<BoxCollider>().size = Vec3(100, 1, 100);
  return g;
}

inline GameObject& makeBox(Runtime& rt, const std::string& name, const Vec3& pos,
                           const Vec3& size = Vec3(1), float mass = 1.0f) {
  auto& o = rt.CreateObject(name);
  o.transform().setPosition(pos);
  o.AddComponent<BoxCollider>().size = size;
  o.AddComponent<Rigidbody>().mass = mass;
  return o;
}

// Has no Rigidbody, so the volume stays where it is placed.
inline GameObject& makeTrigger(Runtime& rt, const std::string& name, const std::string& tag,
                               const Vec3& pos, const Vec3& size) {
  auto& o = rt.CreateObject(name);
  o.setTag(tag);
  o.transform().setPosition(pos);
  auto& b = o.AddComponent<BoxCollider>();
  b.size = size;
  b.isTrigger = true;
  return o;
}

// Writes "<who> <event> <other name>" for every physics callback.
struct CallbackLog : Component {
  // Must be set before the first callback, because each one appends through it; logCallbacks does
  // this right after adding the component.
  std::vector<std::string>* out = nullptr;
  std::string who;
  void OnTriggerEnter(GameObject& o) override { out->push_back(who + " trigger+ " + o.name()); }
  void OnTriggerExit(GameObject& o) override { out->push_back(who + " trigger- " + o.name()); }
  void OnCollisionEnter(const Collision& c) override {
    out->push_back(who + " contact+ " + c.gameObject->name());
  }
  void OnCollisionExit(const Collision& c) override {
    out->push_back(who + " contact- " + c.gameObject->name());
  }
};

inline CallbackLog& logCallbacks(GameObject& o, std::vector<std::string>& out,
                                 const std::string& who) {
  auto& l = o.AddComponent<CallbackLog>();
  l.out = &out;
  l.who = who;
  return l;
}

}  // namespace crank::test
