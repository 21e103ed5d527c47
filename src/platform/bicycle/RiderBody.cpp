/*
 * Builds the rider from simple shapes under one frame transform and hands the movable ones back
 * through the caller's RiderLimbs. Torso, head, limb bones, gloves and feet are siblings under the
 * frame, because RiderLimbs::apply places each of them in frame space; pelvis, neck, headgear,
 * shoes and socks hang from the part they move with. The parts stand in no useful pose until apply
 * has run, and limp supplies one for a frame centred on the body.
 */
#include "platform/bicycle/RiderBody.h"

#include <string>

#include "platform/bicycle/VisualPart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {
const Color kGoggles{0.08f, 0.1f, 0.14f, 1.0f};
// Capsules stand along their local Y; this quarter turn about X lays the shoe along Z, the bike's
// length.
const Quat kAlongZ = math::angleAxis(90.0f, Vec3(1, 0, 0));
}  // namespace

void RiderBody::build(Runtime& rt, Transform& frame, const RiderLook& look, RiderLimbs& l) {
  using L = RiderLimbs;
  // `offset` shifts the mesh against its own transform, so a part's origin can sit on the joint it
  // turns about; `at` and `rot` place the transform itself.
  auto part = [&](Transform& parent, const std::string& name, MeshShape shape, const Vec3& size, const Color& c,
                  const Vec3& offset, const Vec3& at = Vec3(0.0f), const Quat& rot = math::identity()) -> Transform& {
    return VisualPart::add(rt, parent, name, shape, size, c, at, rot, offset).transform();
  };
  Transform& torso = part(frame, "torso", MeshShape::Capsule, Vec3(0.34f, L::kTorso + 0.1f, 0.22f), look.jersey,
                          Vec3(0, L::kTorso * 0.5f + 0.02f, 0));
  part(torso, "pelvis", MeshShape::Sphere, Vec3(0.32f, 0.2f, 0.24f), look.pants, Vec3(0, 0.02f, -0.01f));
  part(torso, "neck", MeshShape::Capsule, Vec3(0.09f, 0.14f, 0.09f), look.skin, Vec3(0, L::kTorso + 0.06f, 0.01f));
  l.torso = &torso;

  // The head's origin is at shoulder height, where apply puts it, so skull and headgear are offset
  // upwards and nod about the base of the neck.
  Transform& head = part(frame, "head", MeshShape::Sphere, Vec3(0.2f, 0.23f, 0.22f), look.skin, Vec3(0, 0.17f, 0.02f));
  if (look.fullFace) {
    part(head, "helmet", MeshShape::Sphere, Vec3(0.27f, 0.29f, 0.3f), look.helmet, Vec3(0, 0.18f, 0.0f));
    part(head, "goggles", MeshShape::Box, Vec3(0.2f, 0.06f, 0.05f), kGoggles, Vec3(0, 0.2f, 0.135f));
    part(head, "chin_guard", MeshShape::Capsule, Vec3(0.22f, 0.09f, 0.1f), look.helmet, Vec3(0),
         Vec3(0, 0.09f, 0.1f), math::angleAxis(90.0f, Vec3(0, 0, 1)));
    part(head, "helmet_peak", MeshShape::Box, Vec3(0.2f, 0.015f, 0.09f), look.helmet, Vec3(0),
         Vec3(0, 0.3f, 0.15f), math::angleAxis(-18.0f, Vec3(1, 0, 0)));
  } else {
    part(head, "helmet", MeshShape::Sphere, Vec3(0.25f, 0.2f, 0.3f), look.helmet, Vec3(0, 0.24f, -0.01f));
    part(head, "helmet_peak", MeshShape::Box, Vec3(0.19f, 0.014f, 0.07f), look.helmet, Vec3(0),
         Vec3(0, 0.275f, 0.15f), math::angleAxis(-12.0f, Vec3(1, 0, 0)));
    part(head, "eyes", MeshShape::Box, Vec3(0.16f, 0.035f, 0.03f), kGoggles, Vec3(0, 0.19f, 0.115f));
  }
  l.head = &head;

  const char* sides[2] = {"_left", "_right"};
  for (int s = 0; s < 2; ++s) {
    // Each limb a little longer than its bone, so that the round ends overlap at the joints.
    auto limb = [&](const char* name, float length, float width, const Color& c) {
      return &part(frame, std::string(name) + sides[s], MeshShape::Capsule, Vec3(width, length + 0.7f * width, width), c,
                   Vec3(0, -length / 2, 0));
    };
    // For the upper arm that makes 0.3 + 0.07 = 0.37 m, 0.035 m past each joint.
    l.upperArm[s] = limb("upper_arm", L::kUpperArm, 0.1f, look.jersey);
    l.forearm[s] = limb("forearm", L::kForearm, 0.085f, look.shorts ? look.skin : look.jersey);
    l.thigh[s] = limb("thigh", L::kThigh, 0.145f, look.pants);
    l.shin[s] = limb("shin", L::kShin, 0.11f, look.shorts ? look.skin : look.pants);
    l.hand[s] = &part(frame, std::string("glove") + sides[s], MeshShape::Sphere, Vec3(0.09f, 0.08f, 0.1f), look.gloves,
                      Vec3(0));
    // The foot is placed level each frame; its shoe lies along the bike with the sole on the pedal.
    l.foot[s] = &rt.CreateObject(std::string("foot") + sides[s], &frame).transform();
    part(*l.foot[s], "shoe", MeshShape::Capsule, Vec3(0.1f, 0.27f, 0.085f), look.shoes, Vec3(0), Vec3(0, 0.035f, 0.03f),
         kAlongZ);
    // Centred 0.39 m below the knee and 0.14 m long, it ends at the ankle; slightly wider than the
    // shin, it covers the skin.
    if (look.shorts)
      part(*l.shin[s], "sock", MeshShape::Capsule, Vec3(0.115f, 0.14f, 0.115f), Color::white(),
           Vec3(0, -L::kShin + 0.07f, 0));
  }
}

RiderPose RiderBody::limp() {
  RiderPose p;
  // Near zero, where the poses in RiderPose have the hips about a metre above their origin on the
  // ground.
  p.hip = Vec3(0.0f, -0.05f, 0.0f);
  p.torsoPitch = 12.0f;
  p.torsoRoll = 6.0f;
  p.headPitch = 15.0f;
  p.handL = Vec3(-0.62f, 0.28f, 0.15f);
  p.handR = Vec3(0.6f, 0.2f, -0.12f);
  p.footL = Vec3(-0.25f, -0.88f, 0.12f);
  p.footR = Vec3(0.22f, -0.84f, -0.18f);
  return p;
}

}  // namespace crank
