#include "trackgen/JumpPhysics.h"

#include <algorithm>
#include <cmath>

namespace crank::trackgen {

// Share of the climb's height the rider pays in speed: pedalling wins back half of it at a
// run-up pace, nothing when he comes in fast off a drop-in (measured on the starter bike).
double JumpPhysics::lipSpeed(double approach, double rampHeight) {
  const double loss = 0.5 + 0.5 * std::min(1.0, approach / 15.0);
  return std::sqrt(std::max(1.0, approach * approach - 2.0 * kG * loss * rampHeight));
}

double JumpPhysics::reach(double v, double rampHeight, double rampLength, double landingHeight) {
  const double angle = std::atan2(rampHeight, rampLength);
  const double vx = v * std::cos(angle), vy = v * std::sin(angle);
  const double drop = rampHeight - landingHeight;  // positive: the landing lies lower
  // y(t) = vy t - g t^2 / 2 = -drop
  const double t = (vy + std::sqrt(vy * vy + 2.0 * kG * drop)) / kG;
  return vx * t;
}

}  // namespace crank::trackgen
