#include "platform/touch/TouchSteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"

namespace crank {

void TouchSteeringWheel::dragTo(Vec2 local) {
  if (!isHeld()) return;
  // Near the hub the angle jumps about; keep the last turn there.
  if (std::hypot(local.x, local.y) < 0.2f) return;
  const float degrees = std::atan2(local.x, -local.y) * 180.0f / 3.14159265f;
  turn_ = std::clamp(degrees, -fullLockDegrees, fullLockDegrees);
  TouchInput::of(runtime()).setAxis(sourceName(), axis, turn_ / fullLockDegrees);
}

void TouchSteeringWheel::disengage() {
  turn_ = 0.0f;
  TouchInput::of(runtime()).setAxis(sourceName(), axis, 0.0f);
}

}  // namespace crank
