#pragma once
// dynamic_cast for components, with the answer to "is a component of this type a T" kept per
// type. The C++ runtime's cast compares type names with strcmp wherever two types differ, and
// the scene asks which of its components are a T many thousands of times a frame (the
// renderer, the sound and the widgets each look for theirs). Whether the cast succeeds
// depends only on the component's own type, so each pair of types pays for it once a thread.

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace crank {

template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> isT;
    const std::type_info* type = &typeid(*c);
    auto known = isT.find(type);
    if (known == isT.end()) known = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return known->second ? dynamic_cast<T*>(c) : nullptr;
  }
}

}  // namespace crank
