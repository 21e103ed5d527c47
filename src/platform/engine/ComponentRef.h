#pragma once
// A reference to a component of a scene object that turns empty when the component or its
// object is destroyed, so scene wiring between components never leaves a dangling pointer.

#include "platform/engine/ObjectRef.h"

namespace crank {

template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component)  // NOLINT: implicit on purpose, like ObjectRef
      : object_(component ? &component->gameObject() : nullptr), ptr_(component) {}
  ComponentRef(T& component) : ComponentRef(&component) {}

  T* get() const {
    GameObject* obj = object_.get();
    if (!obj || !ptr_) return nullptr;
    for (auto& c : obj->components())
      if (c.get() == ptr_) return c->life().destroyed ? nullptr : ptr_;
    return nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* gameObject() const { return get() ? object_.get() : nullptr; }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
};

}  // namespace crank
