/*
 * Turns a RiderPose into places for the limb transforms. apply finds the shoulders from the
 * torso's angles, lets solveJoint put in each knee and elbow, and lays the bones between the
 * points. Hands and feet are measured outwards from the joint, not copied from the pose, so bones
 * keep their length when a target is out of reach. Null transforms are skipped, yet hands and feet
 * are still worked out.
 */
#include "platform/bicycle/RiderLimbs.h"

#include <algorithm>
#include <cmath>

#include "platform/bicycle/VisualPart.h"
#include "platform/engine/Transform.h"

namespace crank {

namespace {
Vec3 unitOr(const Vec3& v, const Vec3& fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

// Places a hanging bone (mesh along its local -Y) from `from` towards `to`.
void placeBone(Transform* t, const Vec3& from, const Vec3& to, const Vec3& hint) {
  if (!t) return;
  // The mesh hangs along -Y while boneRotation aims +Y, hence the minus sign.
  VisualPart::place(*t, from, RiderLimbs::boneRotation(-unitOr(to - from, Vec3(0, -1, 0)), hint));
}
}  // namespace

Vec3 RiderLimbs::solveJoint(const Vec3& root, const Vec3& target, float a, float b,
                            const Vec3& hint) {
  const Vec3 dir = unitOr(target - root, Vec3(0, -1, 0));
  // Keeps the triangle solvable: for two 0.46 m bones d stays between 0.001 and 0.9199, so the
  // division below never meets zero.
  const float d = std::clamp(glm::length(target - root), std::fabs(a - b) + 1e-3f, a + b - 1e-4f);
  // Law of cosines for the angle at the root. In the riding pose hip to foot is 0.70 m, so cosA is
  // 0.76 and the knee lies 0.35 m along that line and 0.30 m off it.
  const float cosA = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
  const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
  Vec3 perp = hint - dir * glm::dot(hint, dir);
  // A hint parallel to the limb gives no bending side, so an axis well away from `dir` stands in.
  perp = unitOr(perp, std::fabs(dir.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
  return root + a * (cosA * dir + sinA * perp);
}

Quat RiderLimbs::boneRotation(const Vec3& yAxis, const Vec3& zHint) {
  const Vec3 y = unitOr(yAxis, Vec3(0, 1, 0));
  Vec3 z = zHint - y * glm::dot(zHint, y);
  z = unitOr(z, std::fabs(y.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
  // In this order the three axes form a right-handed set; swapped, the matrix would be a mirror
  // and no rotation.
  const Vec3 x = glm::cross(y, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

void RiderLimbs::apply(const RiderPose& p) {
  // Applied right to left: pitch, roll, then twist. Roll is negated because a positive turn about
  // Z tips the top to the left.
  const Quat bend = math::angleAxis(p.torsoTwist, Vec3(0, 1, 0)) *
                    math::angleAxis(-p.torsoRoll, Vec3(0, 0, 1)) *
                    math::angleAxis(p.torsoPitch, Vec3(1, 0, 0));  // tips the top forward
  const Vec3 spine = bend * Vec3(0, 1, 0);
  const Vec3 across = bend * Vec3(1, 0, 0);
  const Vec3 shoulders = p.hip + spine * kTorso;
  if (torso) VisualPart::place(*torso, p.hip, bend);
  // Adds to the torso's bend: riding, 38 - 18 leaves the head 20 degrees forward.
  if (head) VisualPart::place(*head, shoulders, bend * math::angleAxis(p.headPitch, Vec3(1, 0, 0)));
  const Vec3 forward = bend * Vec3(0, 0, 1);
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;
    // Uses the frame's own X, not `across`, so the legs stay put while the torso twists or rolls.
    const Vec3 hip = p.hip + Vec3(s * kHipHalfWidth, 0, 0);
    const Vec3 footTarget = side == 0 ? p.footL : p.footR;
    const Vec3 knee = solveJoint(hip, footTarget, kThigh, kShin, Vec3(0, 0.3f, 1));  // knees forward
    feet[side] = knee + unitOr(footTarget - knee, Vec3(0, -1, 0)) * kShin;
    placeBone(thigh[side], hip, knee, Vec3(0, 0, 1));
    placeBone(shin[side], knee, feet[side], Vec3(0, 0, 1));
    // Shoes stay level along the bike, soles on the pedal.
    if (foot[side]) VisualPart::place(*foot[side], feet[side], math::identity());

    const Vec3 shoulder = shoulders + across * (s * kShoulderHalfWidth);
    const Vec3 handTarget = side == 0 ? p.handL : p.handR;
    // Elbows bend outwards and back.
    const Vec3 elbow = solveJoint(shoulder, handTarget, kUpperArm, kForearm,
                                  Vec3(s * 0.6f, 0, 0) - forward * 0.8f);
    hands[side] = elbow + unitOr(handTarget - elbow, Vec3(0, -1, 0)) * kForearm;
    placeBone(upperArm[side], shoulder, elbow, forward);
    placeBone(forearm[side], elbow, hands[side], forward);
    if (hand[side]) VisualPart::place(*hand[side], hands[side], bend);
  }
}

}  // namespace crank
