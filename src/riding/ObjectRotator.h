#pragma once
// Spins an object about one of its local axes (windmills, rotating bars).

#include "platform/engine/Component.h"

namespace crank {

enum class Axis { X = 0, Y = 1, Z = 2 };

class ObjectRotator : public Component {
 public:
  Axis RotateAxis = Axis::Y;
  float RotarSpeed = 0.0f;  // degrees per second; negative spins the other way

  void Start() override;
  void Update() override;
  float angle() const { return rotateDegree; }

 private:
  float rotateDegree = 0.0f;
  Vec3 OriginalRotate{0.0f};
};

}  // namespace crank
