#pragma once
// Small value types of the physics layer: layer masks, trigger handling of queries, ray hits.

#include "platform/engine/Math.h"

namespace crank {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Layers are the GameObject's layer number (0..31); a mask has bit 1 << layer set per layer.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int AllMask = ~0;
inline constexpr int DefaultRaycastMask = ~(1 << IgnoreRaycast);
inline constexpr int maskOf(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }
}  // namespace Layers

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  GameObject* gameObject = nullptr;  // the object carrying the collider that was hit
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
};

// What a query looks at besides its shape.
struct QueryFilter {
  int layerMask = Layers::DefaultRaycastMask;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
  const Rigidbody* ignoreBody = nullptr;  // e.g. a vehicle casting its own wheel rays
};

}  // namespace crank
