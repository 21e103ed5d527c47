/*
 * Forwards each call to the current runtime's TimeState, so a runtime must be current when these
 * are used.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Runtime.h"

namespace crank {

static TimeState& now() { return Runtime::current().time(); }

float Time::timeScale() { return now().timeScale; }
void Time::setTimeScale(float scale) { now().timeScale = std::max(0.0f, scale); }
float Time::deltaTime() { return now().deltaTime; }
float Time::unscaledDeltaTime() { return now().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return now().fixedDeltaTime; }
// Inside a fixed step this reads the step's own clock, which can differ from the frame's scaled
// time.
float Time::time() {
  const auto& t = now();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(now().unscaledTime); }
long long Time::frameCount() { return now().frameCount; }

}  // namespace crank
