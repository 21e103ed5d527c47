/*
 * Holds the rider's named poses, the blend between two poses and the timed stunt clips. A pose
 * starts from the struct's defaults, which are the riding pose, and changes just the fields it
 * sets, so untouched hands and feet stay where they are when riding. clip also reports a weight,
 * which the caller is to pass to blended.
 */
#include "platform/bicycle/RiderPose.h"

#include <algorithm>

namespace crank {

RiderPose RiderPose::riding() { return RiderPose{}; }

RiderPose RiderPose::standingUp() {
  RiderPose p;
  // Hip to foot is now 0.86 m of the leg's 0.92, so the knees stay slightly bent.
  p.hip = Vec3(0.0f, 1.22f, -0.18f);
  p.torsoPitch = 6.0f;
  p.headPitch = 0.0f;
  p.handL = Vec3(-0.8f, 1.85f, -0.15f);
  p.handR = Vec3(0.8f, 1.85f, -0.15f);
  return p;
}

RiderPose RiderPose::sideSaddle() {
  RiderPose p;
  p.hip = Vec3(-0.06f, 1.02f, -0.3f);
  // Leans left, against the legs on the right.
  p.torsoRoll = -10.0f;
  p.footL = Vec3(0.5f, 0.55f, 0.2f);
  p.footR = Vec3(0.62f, 0.48f, -0.05f);
  return p;
}

RiderPose RiderPose::tucked() {
  RiderPose p;
  p.hip = Vec3(0.0f, 0.96f, -0.3f);
  p.torsoPitch = 62.0f;
  p.headPitch = -35.0f;
  p.footL = Vec3(-0.15f, 0.62f, 0.1f);
  p.footR = Vec3(0.15f, 0.62f, 0.1f);
  return p;
}

RiderPose RiderPose::crouched() {
  RiderPose p;
  p.hip = Vec3(0.0f, 0.9f, -0.35f);
  p.torsoPitch = 55.0f;
  p.headPitch = -30.0f;
  return p;
}

RiderPose RiderPose::leaningBack() {
  RiderPose p;
  p.hip = Vec3(0.0f, 1.0f, -0.5f);
  p.torsoPitch = 12.0f;
  p.headPitch = -5.0f;
  return p;
}

RiderPose RiderPose::blended(const RiderPose& o, float w) const {
  // `w` is not clamped: 0 gives this pose, 1 the other, and values outside that range overshoot.
  auto mix = [w](const auto& a, const auto& b) { return a + (b - a) * w; };
  RiderPose p;
  p.hip = mix(hip, o.hip);
  p.torsoPitch = mix(torsoPitch, o.torsoPitch);
  p.torsoTwist = mix(torsoTwist, o.torsoTwist);
  p.torsoRoll = mix(torsoRoll, o.torsoRoll);
  p.headPitch = mix(headPitch, o.headPitch);
  p.handL = mix(handL, o.handL);
  p.handR = mix(handR, o.handR);
  p.footL = mix(footL, o.footL);
  p.footR = mix(footR, o.footR);
  return p;
}

RiderPose RiderPose::clip(std::string_view trigger, float t, float& weight, float& length) {
  // Each clip eases in and out over `fade` seconds around its main pose.
  auto envelope = [&](float len, float fade) {
    length = len;
    // For a 0.7 s clip with a 0.12 s fade the weight is 0.5 at 0.06 s, full from 0.12 to 0.58 s,
    // and 0 from the end on.
    weight = std::clamp(std::min(t, len - t) / fade, 0.0f, 1.0f);
  };
  if (trigger == "bunnyHop") {
    envelope(0.7f, 0.12f);
    if (t < 0.3f) return crouched();
    RiderPose up = riding();
    up.hip += Vec3(0.0f, 0.15f, 0.05f);
    up.torsoPitch = 25.0f;
    return up;
  }
  if (trigger == "manual") {
    envelope(1.2f, 0.2f);
    return leaningBack();
  }
  if (trigger == "backflip360") {
    envelope(2.35f, 0.25f);
    return tucked();
  }
  if (trigger == "rightflip180") {
    envelope(1.3f, 0.2f);
    RiderPose p = crouched();
    p.torsoTwist = 35.0f;
    return p;
  }
  // An unknown trigger has no weight and no length, so the caller drops it at once.
  weight = 0.0f;
  length = 0.0f;
  return riding();
}

}  // namespace crank
