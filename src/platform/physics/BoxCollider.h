#pragma once
// A box centred on `center`, `size` being its full extents.

#include "platform/physics/Collider.h"

namespace crank {

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};

 protected:
  Shape makeShape(const Vec3& scale, bool forBody) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace crank
