#pragma once
// A prop that shoves the rider sideways when he runs into it: the bike tagged "Player" gets an
// impulse to its left sized by its own mass, so every bike's speed changes by `force`.

#include "platform/engine/Component.h"

namespace crank {

class PropsCollision : public Component {
 public:
  float force = 0.0f;  // sideways speed change, units per second

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace crank
