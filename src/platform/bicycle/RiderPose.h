#pragma once
// A rider pose as a handful of numbers in the rider's own frame (bike-aligned, origin on the
// ground between the wheels): where the hips are, how the torso bends, where hands and feet
// want to be. Poses blend linearly, so animation layers add up to one pose per frame.

#include <string_view>

#include "platform/engine/Math.h"

namespace crank {

struct RiderPose {
  Vec3 hip{0.0f, 1.02f, -0.28f};
  float torsoPitch = 38.0f;  // forward bend from upright, degrees
  float torsoTwist = 0.0f;   // turn to the right, degrees
  float torsoRoll = 0.0f;    // lean to the right, degrees
  float headPitch = -18.0f;  // against the torso bend: eyes up the track
  Vec3 handL{-0.3f, 1.12f, 0.37f}, handR{0.3f, 1.12f, 0.37f};
  Vec3 footL{-0.15f, 0.38f, 0.0f}, footR{0.15f, 0.38f, 0.0f};

  static RiderPose riding();
  static RiderPose standingUp();  // the "upper" pose: up on the pedals, arms out wide
  static RiderPose sideSaddle();  // the "sideBike" pose: both legs off to the right
  static RiderPose tucked();      // knees to the chest, for flips
  static RiderPose crouched();    // loaded for a hop
  static RiderPose leaningBack(); // a manual
  // A stunt clip at t seconds from its start; `length` is set to the clip's duration.
  static RiderPose clip(std::string_view trigger, float t, float& weight, float& length);

  // this + (other - this) * w, every number.
  RiderPose blended(const RiderPose& other, float w) const;
};

}  // namespace crank
