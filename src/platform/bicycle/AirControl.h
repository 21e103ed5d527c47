#pragma once
// How the bike turns in the air, as a torque for one physics step. The rider's controls ask
// for rates, not pushes: held, the forward shift pitches, the steering turns and the sideways
// shift rolls the bike at a rate that builds up over kBuildTime to the top rate; let go, the
// rider stops the turn. The same goes for a stunt's flip and half turn: they spin while held
// and stop when let go. Nothing catches a bike the rider has turned, except within a few
// degrees of the landing line, where the catch lines it up. A flight the rider leaves alone
// lines its nose up with the ground it will land on.

#include "platform/bicycle/BikeBalance.h"

namespace crank {

class AirControl {
 public:
  static constexpr float kBuildTime = 1.0f;   // s of holding a control to reach its top rate
  static constexpr float kTopPitch = 8.0f;    // rad/s
  static constexpr float kTopYaw = 3.0f;
  static constexpr float kTopRoll = 4.0f;
  // A spin let go of stops within kStopTime, and never slower than kStopAccel.
  static constexpr float kStopTime = 0.06f;   // s
  static constexpr float kStopAccel = 80.0f;  // rad/s^2
  static constexpr float kCatchPitch = 15.0f; // degrees from the landing line a turned bike is caught
  static constexpr float kCatchYaw = 15.0f;

  static Vec3 torque(const BalanceInput& in);
  // Degrees a spin at this rate (rad/s) turns on once let go, before it stops.
  static float runOn(float rate);
  // Share of a control's top rate after holding it this long: slow to start, full at kBuildTime.
  static float buildUp(float heldFor);
};

}  // namespace crank
