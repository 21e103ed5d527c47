#pragma once
// Queries against the running runtime's physics world, as game code writes them. Triggers are
// skipped unless asked for; `hit` may be null when only the yes or no matters.

#include <limits>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace crank {

class Physics {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                      float maxDistance = Infinity, int layerMask = Layers::DefaultRaycastMask,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every hit along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
      int layerMask = Layers::DefaultRaycastMask,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                         RaycastHit* hit = nullptr, float maxDistance = Infinity,
                         int layerMask = Layers::DefaultRaycastMask,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Whether anything lies between two points (a line of sight).
  static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit* hit = nullptr,
                       int layerMask = Layers::DefaultRaycastMask,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  static Vec3 gravity();
  static void setGravity(const Vec3& g);
};

}  // namespace crank
