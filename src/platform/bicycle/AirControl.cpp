#include "platform/bicycle/AirControl.h"

#include <algorithm>
#include <cmath>

namespace crank {

namespace {
constexpr float kRateGain = 12.0f;     // 1/s: how closely a held control follows its rate
constexpr float kMaxRateAccel = 30.0f; // rad/s^2 a held control turns the bike with at most
constexpr float kLevelStiffness = 25.0f;
constexpr float kLevelDamping = 8.0f;
constexpr float kNoseStiffness = 10.0f;
constexpr float kNoseDamping = 6.0f;
constexpr float kCatchStiffness = 144.0f;  // critically damped at 12 rad/s: little overshoot
constexpr float kCatchDamping = 24.0f;
constexpr float kStuntLineSpin = 1.5f;     // rad/s from which a ramp's stunt holds its own axis
constexpr float kStuntLineHold = 12.0f;    // 1/s: how fast stray spin is taken out

float rad(float deg) { return deg * math::kDeg2Rad; }

float signedAngleAbout(const Vec3& from, const Vec3& to, const Vec3& axis) {
  return std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to));
}

// Angular acceleration a held control asks for: towards its rate, but never against a faster
// spin its own way (a stunt's), which it keeps going.
float follow(float rate, float input, float heldFor, float top) {
  const float want = input * top * AirControl::buildUp(heldFor);
  const float dir = input > 0.0f ? 1.0f : -1.0f;
  const float push = std::max(0.0f, dir * (want - rate)) * dir;
  return std::clamp(kRateGain * push, -kMaxRateAccel, kMaxRateAccel);
}

float stopAccel(float rate) { return std::max(AirControl::kStopAccel, std::fabs(rate) / AirControl::kStopTime); }

// What stops a spin the rider has let go of.
float stop(float rate, float dt) {
  const float most = stopAccel(rate);
  return std::clamp(-rate / dt, -most, most);
}

// Nose against the landing line, about the bike's right (positive: nose below the line); a
// large number when there is no line to speak of.
float pitchOffLine(const BalanceInput& in) {
  Vec3 line = in.landingHeading - in.right * glm::dot(in.landingHeading, in.right);
  if (glm::length(line) < 1e-3f) return 10.0f;
  return signedAngleAbout(in.fwd, glm::normalize(line), in.right);
}

// Heading against the flight's, either way round, about world up.
float yawOffLine(const BalanceInput& in) {
  Vec3 flat(in.velocity.x, 0.0f, in.velocity.z);
  Vec3 heading(in.fwd.x, 0.0f, in.fwd.z);
  if (glm::length(flat) < 1.0f || glm::length(heading) < 0.3f) return 10.0f;
  flat = glm::normalize(flat);
  heading = glm::normalize(heading);
  return signedAngleAbout(heading, glm::dot(heading, flat) >= 0.0f ? flat : -flat, Vec3(0, 1, 0));
}
}  // namespace

float AirControl::runOn(float rate) {
  return rate * rate / (2.0f * stopAccel(rate)) * math::kRad2Deg;
}

float AirControl::buildUp(float heldFor) {
  const float t = std::clamp(heldFor / kBuildTime, 0.0f, 1.0f);
  return t * t;
}

Vec3 AirControl::torque(const BalanceInput& in) {
  const Vec3 local(glm::dot(in.spin, in.right), glm::dot(in.spin, in.up), glm::dot(in.spin, in.fwd));
  const float noseUpRate = -local.x, yawRate = local.y, rollRate = -local.z;
  const Vec3 I = in.inertia;
  Vec3 torque(0.0f);

  // Pitch, nose up positive (about -right).
  const float lift = -in.shiftForward;
  if (in.flipHeld) {
    if (lift > 0.0f) torque -= in.right * (I.x * follow(noseUpRate, lift, in.pitchHeldFor, kTopPitch));
  } else if (lift != 0.0f) {
    torque -= in.right * (I.x * follow(noseUpRate, lift, in.pitchHeldFor, kTopPitch));
  } else if (in.pitchDriven || in.flipThrown) {
    const float err = pitchOffLine(in);  // about +right
    if (in.up.y > 0.0f && std::fabs(err) < rad(kCatchPitch))
      torque += in.right * (I.x * (kCatchStiffness * err + kCatchDamping * noseUpRate));
    else
      torque -= in.right * (I.x * stop(noseUpRate, in.dt));
  } else if ((!in.stunt || in.turnThrown) && in.airTime > 0.15f && in.up.y > 0.0f) {
    // A flight left alone lines the nose up with the ground below, and so does one the rider
    // only turns: a half turn spins about the bike's own up, so off a steep lip it would come
    // round with the lip's pitch still in it and land on its tail.
    const float noseDown = std::asin(std::clamp(-in.fwd.y, -1.0f, 1.0f));
    const float want = std::asin(std::clamp(-in.landingHeading.y, -1.0f, 1.0f));
    torque += in.right * (I.x * (kNoseStiffness * (want - noseDown) + kNoseDamping * noseUpRate));
  }

  // Yaw, about the bike's up.
  if (in.turnHeld) {
    if (in.steer > 0.0f) torque += in.up * (I.y * follow(yawRate, in.steer, in.yawHeldFor, kTopYaw));
  } else if (in.steer != 0.0f) {
    torque += in.up * (I.y * follow(yawRate, in.steer, in.yawHeldFor, kTopYaw));
  } else if (in.yawDriven || in.turnThrown) {
    const float err = yawOffLine(in);
    if (std::fabs(err) < rad(kCatchYaw))
      torque += Vec3(0, 1, 0) * (I.y * (kCatchStiffness * err - kCatchDamping * in.spin.y));
    else
      torque += in.up * (I.y * stop(yawRate, in.dt));
  }

  // Roll: levelled unless the rider rolls it. A flip and a turn thrown together tilt the
  // bike's right axis on their own; there the roll's own spin is only damped.
  const bool combined = in.flipThrown && in.turnThrown;
  if (in.shiftSide != 0.0f) {
    torque -= in.fwd * (I.z * follow(rollRate, in.shiftSide, in.rollHeldFor, kTopRoll));
  } else if (combined) {
    torque += in.fwd * (I.z * kStuntLineHold * rollRate);
  } else if (!in.stunt || in.flipThrown || in.turnThrown) {
    const float level = kLevelStiffness * rad(-BikeBalance::lean(in.right)) - kLevelDamping * rollRate;
    torque -= in.fwd * (I.z * level);
  }

  if (combined) {
    // The rider holds his axes: the body's own coupling of two spins would tumble it.
    const Vec3 Iw = in.right * (I.x * local.x) + in.up * (I.y * local.y) + in.fwd * (I.z * local.z);
    torque += glm::cross(in.spin, Iw);
  } else if (in.stunt && !in.flipThrown && !in.turnThrown &&
             std::max(std::fabs(local.x), std::fabs(local.y)) > kStuntLineSpin) {
    // A ramp's stunt: the rider holds his body to the turn the ramp throws, about the bike's
    // width or its height; spin about the other axes is damped, or a turn about the bike's
    // middle axis of inertia tumbles over within a fraction of a second.
    const bool flip = std::fabs(local.x) >= std::fabs(local.y);
    const Vec3 stray = flip ? in.up * (I.y * local.y) + in.fwd * (I.z * local.z)
                            : in.right * (I.x * local.x) + in.fwd * (I.z * local.z);
    torque -= kStuntLineHold * stray;
  }
  return torque;
}

}  // namespace crank
