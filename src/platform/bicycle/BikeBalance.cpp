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
// Manual and nose-down from the forward shift, against the ground under the wheels.
constexpr float kManualAngle = 28.0f;
constexpr float kNoseDownAngle = 12.0f;
constexpr float kPitchStiffness = 40.0f;
constexpr float kPitchDamping = 9.0f;
constexpr float kMaxPitchTorque = 2500.0f;
constexpr float kGroundPitchDamping = 15.0f;  // on both wheels: no see-sawing after landings
// In the air.
constexpr float kAirLevelStiffness = 25.0f;
constexpr float kAirLevelDamping = 8.0f;
constexpr float kAirPitchStiffness = 10.0f;
constexpr float kAirPitchDamping = 6.0f;
constexpr float kAirPitchAccel = 8.0f;  // rad/s^2 from a full forward or back shift
constexpr float kAirYawAccel = 3.0f;
constexpr float kAirRollAccel = 4.0f;
constexpr float kStuntLineSpin = 1.5f;   // rad/s from which a stunt's own axis is held
constexpr float kStuntLineHold = 12.0f;  // 1/s: how fast stray spin is taken out
constexpr float kCatchStiffness = 144.0f;  // critically damped at 12 rad/s: little overshoot
constexpr float kCatchDamping = 24.0f;

float signedAngleAbout(const Vec3& from, const Vec3& to, const Vec3& axis) {
  return std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to));
}

float rad(float deg) { return deg * math::kDeg2Rad; }
}  // namespace

float BikeBalance::lean(const Vec3& right) {
  return std::asin(std::clamp(-right.y, -1.0f, 1.0f)) * math::kRad2Deg;
}

float BikeBalance::leanRate(const Vec3& right, const Vec3& spin) {
  // The lean changes with the spin about the level axis square to the bike's right.
  const Vec3 axis = glm::cross(right, Vec3(0, 1, 0));
  const float size = glm::length(axis);
  return size > 1e-3f ? -glm::dot(spin, axis / size) : 0.0f;
}

Vec3 BikeBalance::groundTorque(const BalanceInput& in) {
  const float h = std::max(0.3f, in.comHeight);
  const float phi = rad(lean(in.right));
  // The ground's frame: its normal, and the bike's heading and crosswise axis in its plane.
  const Vec3 n = in.groundNormal;
  Vec3 along = in.fwd - n * glm::dot(in.fwd, n);
  const float level = glm::length(along);  // cosine of the pitch against the ground
  along = level > 1e-3f ? along / level : in.fwd;
  const Vec3 across = glm::cross(n, along);
  // Rates measured so that none leaks into another: the lean's own rate, and the heading's
  // turn about the ground's normal (a spin about the bike's own axis turns no heading, even
  // with the bike pitched on a slope or on one wheel).
  const float rollRate = leanRate(in.right, in.spin);
  const float yawRate = glm::dot(in.spin, glm::cross(in.fwd, across)) / std::max(level, 0.2f);
  const float sideAccel = in.forwardSpeed * yawRate;  // the turn's pull towards its centre
  // Gravity tips the bike over its tyre contact (the ground's push does that in the physics);
  // in a turn the tyres' pull towards the centre holds it up, which is added here because the
  // tyres' sideways grip acts at the height of the centre of mass.
  const float gravityTip = in.mass * kG * (h * std::sin(phi) + in.comSide * std::cos(phi));
  const float turnPull = -in.mass * h * sideAccel * std::cos(phi);
  // The rider leans into the turn he steers as far as balances it, plus his own sideways shift.
  // The turn the bike actually makes would do in a steady turn, but at speed every twitch of the
  // heading (a wheel landing, a bump) would fling the lean after it.
  const float turnLean = std::atan2(in.turnAccel, kG) * math::kRad2Deg;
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

  // Pitch against the ground: weight back lifts the front, weight forward loads it.
  const float pitchUp = std::asin(std::clamp(glm::dot(in.fwd, in.groundNormal), -1.0f, 1.0f));
  const float noseUpRate = -glm::dot(in.spin, across);
  float pitch = 0.0f;
  if (in.shiftForward < 0.0f && in.rearDown) {
    const float want = rad(-in.shiftForward * kManualAngle);
    pitch = in.inertia.x * (kPitchStiffness * (want - pitchUp) - kPitchDamping * noseUpRate);
  } else if (in.shiftForward > 0.0f && in.frontDown) {
    const float want = -rad(in.shiftForward * kNoseDownAngle);
    pitch = in.inertia.x * (kPitchStiffness * (want - pitchUp) - kPitchDamping * noseUpRate);
  } else if (in.frontDown && in.rearDown) {
    pitch = -in.inertia.x * kGroundPitchDamping * noseUpRate;
  }
  pitch = std::clamp(pitch, -kMaxPitchTorque, kMaxPitchTorque);
  return torque - across * pitch;  // about -right lifts the nose
}

Vec3 BikeBalance::airTorque(const BalanceInput& in) {
  const float rollRate = -glm::dot(in.spin, in.fwd);
  const float noseDownRate = glm::dot(in.spin, in.right);
  Vec3 torque(0.0f);
  if (in.stunt) {
    // The rider holds his body to the turn the stunt throws: a flip about the bike's width, a
    // turn about its height. Spin about the other axes is damped, or a turn about the bike's
    // middle axis of inertia tumbles over within a fraction of a second.
    const Vec3 local(glm::dot(in.spin, in.right), glm::dot(in.spin, in.up), glm::dot(in.spin, in.fwd));
    if (std::max(std::fabs(local.x), std::fabs(local.y)) > kStuntLineSpin) {
      const bool flip = std::fabs(local.x) >= std::fabs(local.y);
      const Vec3 stray = flip ? in.up * local.y + in.fwd * local.z : in.right * local.x + in.fwd * local.z;
      const Vec3 scale = flip ? Vec3(0, in.inertia.y, in.inertia.z) : Vec3(in.inertia.x, 0, in.inertia.z);
      torque -= kStuntLineHold * (in.right * (glm::dot(stray, in.right) * scale.x) +
                                  in.up * (glm::dot(stray, in.up) * scale.y) +
                                  in.fwd * (glm::dot(stray, in.fwd) * scale.z));
    }
  } else {
    const float level = kAirLevelStiffness * rad(-lean(in.right)) - kAirLevelDamping * rollRate;
    torque += -in.fwd * (in.inertia.z * level);
    if (in.shiftForward == 0.0f && in.airTime > 0.15f && in.up.y > 0.0f) {
      const float noseDown = std::asin(std::clamp(-in.fwd.y, -1.0f, 1.0f));
      const float want = std::asin(std::clamp(-in.landingHeading.y, -1.0f, 1.0f));
      torque += in.right * (in.inertia.x * (kAirPitchStiffness * (want - noseDown) -
                                            kAirPitchDamping * noseDownRate));
    }
  }
  torque += in.right * (in.shiftForward * kAirPitchAccel * in.inertia.x);
  torque += Vec3(0, 1, 0) * (in.steer * kAirYawAccel * in.inertia.y);
  torque += -in.fwd * (in.shiftSide * kAirRollAccel * in.inertia.z);
  return torque;
}

Vec3 BikeBalance::catchTorque(const BalanceInput& in) {
  Vec3 torque(0.0f);
  if (in.flipComingRound && in.up.y > 0.0f) {
    // Nose against the landing line, about the bike's right (positive: nose below the line).
    Vec3 line = in.landingHeading - in.right * glm::dot(in.landingHeading, in.right);
    if (glm::length(line) > 1e-3f) {
      line = glm::normalize(line);
      const float err = signedAngleAbout(in.fwd, line, in.right);  // about +right: nose down
      if (std::fabs(err) < rad(kCatchPitch)) {
        const float rate = glm::dot(in.spin, in.right);
        torque += in.right * (in.inertia.x * (kCatchStiffness * err - kCatchDamping * rate));
      }
    }
  }
  Vec3 flat(in.velocity.x, 0.0f, in.velocity.z);
  Vec3 heading(in.fwd.x, 0.0f, in.fwd.z);
  if (in.turnComingRound && glm::length(flat) > 1.0f && glm::length(heading) > 0.3f) {
    flat = glm::normalize(flat);
    heading = glm::normalize(heading);
    const Vec3 line = glm::dot(heading, flat) >= 0.0f ? flat : -flat;
    const float err = signedAngleAbout(heading, line, Vec3(0, 1, 0));
    if (std::fabs(err) < rad(kCatchYaw)) {
      const float rate = in.spin.y;
      torque += Vec3(0, 1, 0) * (in.inertia.y * (kCatchStiffness * err - kCatchDamping * rate));
    }
  }
  return torque;
}

}  // namespace crank
