#pragma once
// A reference to a scene object that turns empty when the object is destroyed, for fields
// that may outlive what they point at (level content destroyed at level start, for instance).

#include "platform/engine/GameObject.h"

namespace crank {

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* obj);  // NOLINT: implicit on purpose, scene wiring reads better
  ObjectRef(GameObject& obj) : ObjectRef(&obj) {}

  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }

 private:
  GameObject* ptr_ = nullptr;
  long long id_ = 0;
};

}  // namespace crank
