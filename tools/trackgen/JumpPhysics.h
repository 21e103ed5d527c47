#pragma once
// Flight of a bike off a kicker, to size gaps: how fast it leaves the lip after climbing the
// ramp, and how far beyond the lip it comes down to a given height. No drag; the kicker's
// slope is its launch angle.

namespace crank::trackgen {

class JumpPhysics {
 public:
  static constexpr double kG = 9.81;
  // Speed at the lip, m/s, of a rider who meets the ramp at `approach` m/s.
  static double lipSpeed(double approach, double rampHeight);
  // Horizontal distance from the lip to where the flight is back down at `landingHeight`
  // (measured from the ramp's foot).
  static double reach(double lipSpeed, double rampHeight, double rampLength, double landingHeight);
};

}  // namespace crank::trackgen
