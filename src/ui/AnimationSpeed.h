#pragma once
// Sets the playback speed of the animator on the same object when it starts (0 freezes it).

#include "platform/engine/Component.h"

namespace crank {

class AnimationSpeed : public Component {
 public:
  float Speed = 0.0f;
  void Start() override;
};

}  // namespace crank
