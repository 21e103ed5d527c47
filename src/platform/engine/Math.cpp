/*
 * Rotation and smoothing helpers on top of glm, with angles in degrees at the interface and
 * radians inside. fromEuler and toEuler share one rotation order and must change together. Apart
 * from smoothDamp, which updates a velocity that the caller keeps between steps, the functions
 * depend on their arguments alone.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace crank::math {

// The axis may have any length but zero, which cannot be normalised.
Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat fromEuler(const Vec3& degrees) {
  // Z first, then X, then Y, each about the fixed world axes.
  return angleAxis(degrees.y, Vec3(0, 1, 0)) * angleAxis(degrees.x, Vec3(1, 0, 0)) *
         angleAxis(degrees.z, Vec3(0, 0, 1));
}

static float wrap360(float deg) {
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 on the next line.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which has to become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 toEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; the rotation is R = Ry * Rx * Rz.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  // Rounding can push the sine slightly past 1, where asin gives NaN; hence the clamp above.
  float x = std::asin(sinX);
  float y, z;
  // The limit is reached at a pitch of about 89.2 degrees. Beyond it yaw and roll turn about
  // nearly the same axis and cannot be told apart, so the angles may differ from those given to
  // fromEuler.
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vec3(wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg));
}

// Turns +Z towards forward and +Y as near to up as it can. A forward of almost no length gives the
// identity.
Quat lookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return identity();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // Up and forward are parallel, so another axis has to supply the right vector. With both at
  // (0,1,0), X cross Y gives (0,0,1). The Z axis serves when forward lies along X as well.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the result stays
  // within 0..180.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

float angleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector without length has no direction; the angle counts as 0 rather than dividing by zero.
  if (la < 1e-9f || lb < 1e-9f) return 0.0f;
  return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t is clamped, so the result never leaves the span: lerp(10, 20, 1.5) is 20.
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  // Lands exactly on the target instead of stepping past it: from 9 towards 10 with a step of 3
  // gives 10, from 0 gives 3.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// The shorter way round, above -180 and up to 180: from 350 to 10 the difference -340 wraps to 20,
// and from 10 to 350 it is 340, then -20.
float deltaAngle(float current, float target) {
  float d = wrap360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // Critically damped spring, the usual game-engine approximation.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits the speed by pretending that the target is no farther off than maxChange; the true one
  // is kept in original.
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the real target: the value then stops there and the
  // velocity becomes zero, so it does not swing back.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
  }
  return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  // Each axis is damped by itself, so maxSpeed limits the axes separately and not the length of
  // the movement.
  return Vec3(smoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
              smoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
              smoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime));
}

}  // namespace crank::math
