#pragma once
// A sphere centred on `center`. Scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace crank {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  Shape makeShape(const Vec3& scale, bool forBody) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace crank
