#include "platform/input/RumbleCues.h"

#include <algorithm>

namespace crank {

std::optional<Rumble> RumbleCues::step(const BikeFeel& bike) {
  const BikeFeel before = last_;
  last_ = bike;
  if (bike.bikeId == 0 || bike.bikeId != before.bikeId) return std::nullopt;
  if (bike.crashed && !before.crashed) return Rumble{1.0f, 0.8f, 450};
  if (bike.landings > before.landings && !bike.crashed && (bike.sketchy || bike.flightSeconds >= kHardFlight)) {
    // Longer flights land harder; a wobble always shakes at least a little.
    const float k = std::clamp(bike.flightSeconds / 2.0f, bike.sketchy ? 0.5f : 0.35f, 1.0f);
    return Rumble{0.7f * k, 0.4f * k, 180};
  }
  return std::nullopt;
}

}  // namespace crank
