#include "platform/bicycle/BikeBalance.h"

#include <algorithm>
#include <cmath>

namespace crank {

namespace {
constexpr float kG = 9.81f;
// Spring and damper of the assist on the lean, per unit of inertia about the tyre contact.
constexpr float kLeanStiffness = 60.0f;
constexpr float kLeanDamping = 14.0f;
constexpr float kFullAssistSpeed = 4.0f;  // m/s from which the assist holds kHoldAngle
constexpr float kSlowAssist = 0.35f;      // its share at a standstill: about 17 degrees
// Nose-down from the forward shift, against the ground under the wheels.
constexpr float kNoseDownAngle = 12.0f;
constexpr float kPitchStiffness = 40.0f;
constexpr float kPitchDamping = 9.0f;
constexpr float kMaxPitchTorque = 2500.0f;
constexpr float kGroundPitchDamping = 15.0f;  // on both wheels: no see-sawing after landings

float rad(float deg) { return deg * math::kDeg2Rad; }
}  // namespace

float BikeBalance::lean(const Vec3& right) {
  return std::asin(std::clamp(-right.y, -1.0f, 1.0f)) * math::kRad2Deg;
}

float BikeBalance::leanRate(const Vec3& right, const Vec3& spin, const Vec3& up) {
  // The lean changes with the spin about the axis square to the bike's right in the plane
  // the lean is measured against.
  const Vec3 axis = glm::cross(right, up);
  const float size = glm::length(axis);
  return size > 1e-3f ? -glm::dot(spin, axis / size) : 0.0f;
}

float BikeBalance::leanOn(const Vec3& right, const Vec3& normal) {
  return std::asin(std::clamp(-glm::dot(right, normal), -1.0f, 1.0f)) * math::kRad2Deg;
}

Vec3 BikeBalance::groundTorque(const BalanceInput& in) {
  const float h = std::max(0.3f, in.comHeight);
  // The ground's frame: its normal, and the bike's heading and crosswise axis in its plane.
  // The lean the rider holds is against the ground under the wheels: level ground, a wall, a
  // loop's face alike.
  const Vec3 n = in.groundNormal;
  const float phi = rad(leanOn(in.right, n));
  Vec3 along = in.fwd - n * glm::dot(in.fwd, n);
  const float level = glm::length(along);  // cosine of the pitch against the ground
  along = level > 1e-3f ? along / level : in.fwd;
  const Vec3 across = glm::cross(n, along);
  // Rates measured so that none leaks into another: the lean's own rate, and the heading's
  // turn about the ground's normal (a spin about the bike's own axis turns no heading, even
  // with the bike pitched on a slope or on one wheel).
  const float rollRate = leanRate(in.right, in.spin, n);
  const float yawRate = glm::dot(in.spin, glm::cross(in.fwd, across)) / std::max(level, 0.2f);
  const float sideAccel = in.forwardSpeed * yawRate;  // the turn's pull towards its centre
  // Gravity tips the bike over its tyre contact (the ground's push does that in the physics);
  // in a turn the tyres' pull towards the centre holds it up, which is added here because the
  // tyres' sideways grip acts at the height of the centre of mass.
  // (About the bike's length: up a steep face gravity tips it hardly at all.)
  const float tipArm = glm::dot(glm::cross(in.up, Vec3(0, 1, 0)), in.fwd);
  const float gravityTip = in.mass * kG * (h * tipArm + in.comSide * std::cos(phi));
  const float turnPull = -in.mass * h * sideAccel * std::cos(phi);
  // The rider leans into the turn he steers as far as balances it, plus his own sideways shift.
  // The turn the bike actually makes would do in a steady turn, but at speed every twitch of the
  // heading (a wheel landing, a bump) would fling the lean after it.
  // That balance is where the bike's plane holds gravity and the turn's pull together: on
  // level ground a lean of atan(pull / g), on a wall banked into the turn the wall's own lean
  // at the speed the bank is made for.
  const Vec3 apparentUp = across * in.turnAccel + Vec3(0.0f, kG, 0.0f);
  const Vec3 balancedRight = glm::cross(apparentUp, in.fwd);
  const float turnLean = glm::length(balancedRight) > 1e-4f ? leanOn(glm::normalize(balancedRight), n)
                                                            : std::atan2(in.turnAccel, kG) * math::kRad2Deg;
  const float target = std::clamp(turnLean + in.shiftSide * in.maxLean, -kMaxTarget, kMaxTarget);
  // The tyres hold the bike sideways at the height of its centre of mass, so it leans about it.
  const float spring = in.inertia.z * std::max(in.handling, 0.2f) *
                       (kLeanStiffness * (rad(target) - phi) - kLeanDamping * rollRate);
  // Slow, the rider has less to balance with: lean too far at walking pace and over it goes.
  const float strength = std::clamp(std::fabs(in.forwardSpeed) / kFullAssistSpeed, kSlowAssist, 1.0f);
  // What the rider cannot hold is gravity; the turn's pull he can always steer out of.
  const float cap = in.mass * kG * h * std::sin(rad(kHoldAngle)) * strength + std::fabs(turnPull);
  const float cancel = -gravityTip - turnPull;
  const float assist = std::clamp(spring + cancel, -cap, cap);
  // Torque about -forward leans the bike to the right. The turn's pull and what stands against
  // it and gravity act about the axis those forces tip the bike about, in the ground's plane
  // (a steady hold about another axis would leave a steady yaw: the heading drifted). The rest,
  // the rider's leaning, turns the bike about its own length, which swings no heading even when
  // it is pitched against the ground (on one wheel at the foot of a slope): about the ground's
  // axis it would, and at speed the swing would read as a turn and ask for more lean.
  Vec3 torque = -along * (turnPull + cancel) - in.fwd * (assist - cancel);

  // Pitch against the ground. On the back wheel alone the rider's weight is all there is to it
  // (gravity and the wheel's push do the rest in the physics), and on both wheels weight back
  // starts the lift; weight forward on the front wheel loads it.
  const float pitchUp = std::asin(std::clamp(glm::dot(in.fwd, in.groundNormal), -1.0f, 1.0f));
  const float noseUpRate = -glm::dot(in.spin, across);
  float pitch = 0.0f;
  if (in.rearDown && (!in.frontDown || in.shiftForward < 0.0f)) {
    const float steady = kManualSteadyPerKg * in.mass;
    pitch = -in.shiftForward * kManualPullPerKg * in.mass -
            std::clamp(in.inertia.x * kManualDamping * noseUpRate, -steady, steady);
  } else if (in.shiftForward > 0.0f && in.frontDown) {
    const float want = -rad(in.shiftForward * kNoseDownAngle);
    pitch = in.inertia.x * (kPitchStiffness * (want - pitchUp) - kPitchDamping * noseUpRate);
  } else if (in.frontDown && in.rearDown) {
    pitch = -in.inertia.x * kGroundPitchDamping * noseUpRate;
  }
  pitch = std::clamp(pitch, -kMaxPitchTorque, kMaxPitchTorque);
  return torque - across * pitch;  // about -right lifts the nose
}

}  // namespace crank
