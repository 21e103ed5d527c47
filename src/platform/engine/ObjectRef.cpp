/*
 * Looks the stored id up in the current Runtime and compares addresses, so a stale pointer is
 * tested without being dereferenced.
 */
#include "platform/engine/ObjectRef.h"

#include "platform/engine/Runtime.h"

namespace crank {

ObjectRef::ObjectRef(GameObject* obj) : ptr_(obj), id_(obj ? obj->id() : 0) {}

GameObject* ObjectRef::get() const {
  if (!ptr_ || !Runtime::hasCurrent()) return nullptr;
  GameObject* live = Runtime::current().objectById(id_);
  return live == ptr_ && !live->destroyed() ? live : nullptr;
}

}  // namespace crank
