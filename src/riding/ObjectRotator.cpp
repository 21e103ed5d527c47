#include "riding/ObjectRotator.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace crank {

void ObjectRotator::Start() { OriginalRotate = transform().localEulerAngles(); }

void ObjectRotator::Update() {
  // fmod keeps the dividend's sign, so the angle stays within -360..360.
  rotateDegree = std::fmod(rotateDegree + RotarSpeed * Time::deltaTime(), 360.0f);
  Vec3 e = OriginalRotate;
  switch (RotateAxis) {
    case Axis::Y: e.y = rotateDegree; break;
    case Axis::Z: e.z = rotateDegree; break;
    default: e.x = rotateDegree; break;  // X, and any value outside the enumeration
  }
  transform().setLocalEulerAngles(e);
}

}  // namespace crank
