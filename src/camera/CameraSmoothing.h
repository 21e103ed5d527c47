#pragma once
// The smoothing the follow camera uses: a critically damped spring for angles and positions
// (no speed limit) and a per-frame normalised blend of rotations.

#include "platform/engine/Math.h"

namespace crank::camera_smoothing {

// Goes towards goal by the shorter way round the circle; velocity in degrees per second.
float smoothDampAngle(float current, float goal, float& velocity, float smoothTime, float dt);
// Stops at the goal instead of passing it along the line from current to goal.
Vec3 smoothDamp(const Vec3& current, const Vec3& goal, Vec3& velocity, float smoothTime, float dt);
// Normalised linear blend, through the nearer of the two equivalent quaternions.
Quat nlerp(const Quat& from, const Quat& to, float t);

}  // namespace crank::camera_smoothing
