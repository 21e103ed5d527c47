#pragma once
// How the bike holds itself up, as torques for one physics step. On the ground gravity tips a
// leaning bike over (less so in a turn, where the turn itself holds it up); a rider's assist
// pushes back towards the lean the turn he steers and his sideways shift ask for, but only so
// hard: past about kHoldAngle of lean the bike goes down, and much sooner at walking pace.
// On the back wheel alone (a manual) nothing holds the pitch: gravity pulls the front down,
// the rider's weight back lifts it and his weight forward lowers it, and he keeps it up by
// playing one against the other; too far back and it loops out. The air is AirControl's.

#include "platform/engine/Math.h"

namespace crank {

struct BalanceInput {
  Vec3 fwd{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  Vec3 spin{0.0f};      // angular velocity, world axes
  float forwardSpeed = 0.0f;
  float mass = 250.0f;
  Vec3 inertia{250.0f, 150.0f, 50.0f};  // about the bike's right, up and forward axes
  float comHeight = 0.6f;              // centre of mass above the ground contact
  float comSide = 0.0f;                // and to the right of the wheels' line
  bool frontDown = false, rearDown = false;
  Vec3 groundNormal{0, 1, 0};
  bool stunt = false;
  float airTime = 0.0f;
  Vec3 landingHeading{0, 0, 1};  // the heading that lies along the ground below, in the air
  float steer = 0.0f, shiftForward = 0.0f, shiftSide = 0.0f;  // -1..1
  float turnAccel = 0.0f;  // sideways pull the steering asks for, m/s^2, to the right positive
  float handling = 1.0f;
  float maxLean = 30.0f;  // lean a full sideways shift asks for, degrees
  Vec3 velocity{0.0f};  // the bike's own, for the flight's line in the air
  // Seconds each control has been held the same way (forward shift, steering, sideways shift):
  // the rates it asks for in the air build up with them.
  float pitchHeldFor = 0.0f, yawHeldFor = 0.0f, rollHeldFor = 0.0f;
  // Spins of this flight: thrown by a stunt, held by the rider, or turned by his controls.
  bool flipThrown = false, turnThrown = false, flipHeld = false, turnHeld = false;
  bool pitchDriven = false, yawDriven = false;
  float dt = 0.02f;
};

class BikeBalance {
 public:
  static constexpr float kHoldAngle = 55.0f;   // the assist cannot hold more lean than this
  static constexpr float kMaxTarget = 65.0f;   // a turn plus a shift may ask for more: a fall

  // Pitch torque (about -right: nose up) a full weight shift back gives on the back wheel,
  // per kg of bike and rider: a little more than gravity's pull on the front at rest, so
  // weight back alone lifts it, slowly.
  static constexpr float kManualPullPerKg = 6.0f;
  // The rider steadies the pitch on the back wheel, never holds it: a damper on its rate, up
  // to a torque (per kg) well short of what a pull or a flip throws.
  static constexpr float kManualDamping = 5.0f;  // 1/s
  static constexpr float kManualSteadyPerKg = 2.4f;

  static Vec3 groundTorque(const BalanceInput& in);
  // Lean of a bike with this right axis, degrees, right side down positive.
  static float lean(const Vec3& right);
  // Lean against a surface with this normal, degrees, right side down positive.
  static float leanOn(const Vec3& right, const Vec3& normal);
  // How fast the lean against `up` changes under this spin (world axes), radians per second.
  static float leanRate(const Vec3& right, const Vec3& spin, const Vec3& up = Vec3(0, 1, 0));
};

}  // namespace crank
