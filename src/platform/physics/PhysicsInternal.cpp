#include "platform/physics/PhysicsInternal.h"

#include <algorithm>
#include <cmath>

namespace crank::physics_detail {

long long nextSequence() {
  static long long counter = 0;
  return ++counter;
}

float bulletDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  // The velocity loses drag * dt of itself per step; Bullet scales it by (1 - d)^dt.
  const float keep = 1.0f - std::clamp(drag * dt, 0.0f, 0.999f);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace crank::physics_detail
