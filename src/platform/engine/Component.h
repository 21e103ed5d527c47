#pragma once
// Base of every behaviour attached to a GameObject. The runtime calls the hooks below in this
// order, and only while the component is enabled and its object active in the hierarchy:
// Awake, OnEnable, Start (once, before its first frame), FixedUpdate (every physics step),
// trigger and contact callbacks (after the physics step), Update, routines resume, LateUpdate;
// OnDisable when it is disabled or its object deactivated, OnDestroy when it goes.

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace crank {

class GameObject;
class Transform;
class Runtime;

// What a contact callback learns about the other body.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Vec3 point{0.0f};                  // a contact point in world space
  Vec3 normal{0.0f, 1.0f, 0.0f};     // pointing from the other body to this one
  Vec3 relativeVelocity{0.0f};
  float impulse = 0.0f;
};

using RoutineId = long long;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks; all empty by default.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Not a game hook: the object's pose was set from code (the physics layer listens).
  virtual void OnTransformChanged() {}

  // Timed routines (see Routine.h).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed and repeating calls in game time, named so that they can be cancelled.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Lifecycle bookkeeping, owned by the runtime.
  struct LifeState {
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable delivered without a matching OnDisable
    bool destroyed = false;
  };
  LifeState& life() { return life_; }
  const LifeState& life() const { return life_; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  LifeState life_;
};

}  // namespace crank
