#pragma once
// How the bike holds itself up, as torques for one physics step. On the ground gravity tips a
// leaning bike over (less so in a turn, where the turn itself holds it up); a rider's assist
// pushes back towards the lean the turn he steers and his sideways shift ask for, but only so
// hard: past about kHoldAngle of lean the bike goes down, and much sooner at walking pace.
// Weight back lifts the front into a manual, weight forward presses it down. In the air the
// bike levels its roll and lines its nose up with the ground it will land on, unless a stunt or
// the rider's own shift says otherwise.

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
  // In the air: this flight has turned the bike over (a flip) or round (a turn) far enough
  // that, coming back into line, it is caught for the landing. velocity is the bike's own.
  bool flipComingRound = false, turnComingRound = false;
  Vec3 velocity{0.0f};
};

class BikeBalance {
 public:
  static constexpr float kHoldAngle = 55.0f;   // the assist cannot hold more lean than this
  static constexpr float kMaxTarget = 65.0f;   // a turn plus a shift may ask for more: a fall

  static Vec3 groundTorque(const BalanceInput& in);
  static Vec3 airTorque(const BalanceInput& in);
  // A flip or a turn coming back into line is caught there: its spin stopped with the bike
  // lined up for the landing (nose along the ground below, heading along the flight either
  // way round). Also while the stunt still runs.
  static Vec3 catchTorque(const BalanceInput& in);
  static constexpr float kCatchPitch = 60.0f;  // degrees from the landing line a flip is caught
  static constexpr float kCatchYaw = 30.0f;
  // Lean of a bike with this right axis, degrees, right side down positive.
  static float lean(const Vec3& right);
  // How fast that lean changes under this spin (world axes), radians per second.
  static float leanRate(const Vec3& right, const Vec3& spin);
};

}  // namespace crank
