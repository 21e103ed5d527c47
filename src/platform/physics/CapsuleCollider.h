#pragma once
// A capsule centred on `center`: `height` is the full length tip to tip, along the local axis
// `direction` (0 = X, 1 = Y, 2 = Z).

#include "platform/physics/Collider.h"

namespace crank {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

 protected:
  Shape makeShape(const Vec3& scale, bool forBody) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace crank
