/*
 * Moves a value one frame closer to its goal, with the caller holding the velocity between frames.
 */
#include "camera/CameraSmoothing.h"

#include <algorithm>
#include <limits>

namespace crank::camera_smoothing {

float smoothDampAngle(float current, float goal, float& velocity, float smoothTime, float dt) {
  // Restates the goal as its nearest equivalent angle: from 350 to 10 the target is 370, a 20
  // degree turn.
  const float target = current + math::deltaAngle(current, goal);
  return math::smoothDamp(current, target, velocity, smoothTime,
                          std::numeric_limits<float>::infinity(), dt);
}

Vec3 smoothDamp(const Vec3& current, const Vec3& goal, Vec3& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - goal;
  const Vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  Vec3 out = goal + (change + temp) * e;
  // A positive product means the step went beyond the goal, so it ends there with the speed
  // cleared.
  if (glm::dot(goal - current, out - goal) > 0.0f) {
    out = goal;
    velocity = Vec3(0.0f);
  }
  return out;
}

Quat nlerp(const Quat& from, const Quat& to, float t) {
  t = math::clamp01(t);
  const Quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}

}  // namespace crank::camera_smoothing
