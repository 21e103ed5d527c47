#pragma once
// The rider's rigid limbs, all children of the rider's body object, placed every frame from a
// pose: the torso and head by angles, arms and legs by two-bone inverse kinematics towards
// where the hands and feet want to be.

#include <array>

#include "platform/bicycle/RiderPose.h"

namespace crank {

class Transform;

struct RiderLimbs {
  static constexpr float kThigh = 0.46f, kShin = 0.46f;
  static constexpr float kUpperArm = 0.3f, kForearm = 0.3f;
  static constexpr float kTorso = 0.55f, kHipHalfWidth = 0.11f, kShoulderHalfWidth = 0.19f;

  Transform* torso = nullptr;
  Transform* head = nullptr;
  std::array<Transform*, 2> upperArm{}, forearm{}, thigh{}, shin{};  // [0] left, [1] right
  std::array<Transform*, 2> hand{}, foot{};  // gloves and shoes, at the ends of the limbs

  // Where the hands and feet ended up after the last apply (rider-body space).
  std::array<Vec3, 2> hands{}, feet{};

  void apply(const RiderPose& pose);

  // Joint between root and target for limbs of lengths a and b, bent towards `hint`.
  static Vec3 solveJoint(const Vec3& root, const Vec3& target, float a, float b, const Vec3& hint);
  // Rotation whose local +Y points along `yAxis` and whose local +Z leans towards `zHint`.
  static Quat boneRotation(const Vec3& yAxis, const Vec3& zHint);
};

}  // namespace crank
