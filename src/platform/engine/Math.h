#pragma once
// Vector and rotation types of the runtime. The world is Y-up; an object's forward is +Z,
// its right +X and its up +Y. Euler angles are in degrees and apply Z, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crank {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quat identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

Quat fromEuler(const Vec3& degrees);
Vec3 toEuler(const Quat& q);  // each angle in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
float angleBetween(const Quat& a, const Quat& b);  // degrees, 0..180
float angleBetween(const Vec3& a, const Vec3& b);  // degrees, 0..180

float clamp01(float v);
float lerp(float a, float b, float t);             // t clamped to 0..1
float moveTowards(float current, float target, float maxDelta);
float deltaAngle(float current, float target);     // shortest signed difference, degrees
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);

}  // namespace math
}  // namespace crank
