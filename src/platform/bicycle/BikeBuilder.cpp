#include "platform/bicycle/BikeBuilder.h"

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/VisualPart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace crank {

namespace {
// Geometry in the bike's frame: origin on the ground between the wheels, facing +Z.
constexpr float kWheelRadius = 0.34f;
constexpr float kTravel = 0.25f;
constexpr float kMountHeight = 0.52f;  // suspension mounts; hubs hang kTravel below at most
constexpr float kWheelOffset = 0.55f;  // hubs ahead of and behind the origin
constexpr float kHubLow = kMountHeight - kTravel;
constexpr float kCrankArm = 0.17f;
const Vec3 kBottomBracket(0.0f, 0.38f, 0.02f);
const Vec3 kSeat(0.0f, 0.98f, -0.3f);
const Vec3 kHeadTube(0.0f, 1.0f, 0.42f);
const Vec3 kBodyAxis(0.0f, 0.7f, 0.0f);
const Vec3 kCentreOfMass(0.0f, -0.08f, -0.05f);  // below the body axis: steadier on the ground
// Inertia of bike and rider at 250 kg, about the bike's right, up and forward axes.
const Vec3 kInertiaAt250(250.0f, 150.0f, 50.0f);

const Color kTyre{0.12f, 0.12f, 0.12f, 1.0f};
const Color kMetal{0.75f, 0.75f, 0.78f, 1.0f};
const Color kSkin{0.93f, 0.75f, 0.6f, 1.0f};

Transform& addWheel(Runtime& rt, Transform& parent, const std::string& name, const Vec3& at) {
  GameObject& wheel = VisualPart::add(rt, parent, name, MeshShape::Cylinder,
                                      Vec3(0.07f, 2 * kWheelRadius, 2 * kWheelRadius), kTyre, at);
  VisualPart::add(rt, wheel.transform(), "spoke", MeshShape::Box,
                  Vec3(0.02f, 2 * kWheelRadius - 0.06f, 0.04f), kMetal);
  VisualPart::add(rt, wheel.transform(), "spoke", MeshShape::Box,
                  Vec3(0.02f, 0.04f, 2 * kWheelRadius - 0.06f), kMetal);
  return wheel.transform();
}

void addFrame(Runtime& rt, Transform& root, const BikeDesign& design) {
  GameObject& frame = rt.CreateObject("frame", &root);
  Transform& f = frame.transform();
  const Color c = design.frameColor;
  const Vec3 rearHub(0.0f, kWheelRadius, -kWheelOffset);
  VisualPart::tube(rt, f, "top_tube", kSeat + Vec3(0, -0.05f, 0.02f), kHeadTube, 0.05f, c);
  VisualPart::tube(rt, f, "down_tube", kHeadTube + Vec3(0, -0.08f, 0), kBottomBracket, 0.06f, c);
  VisualPart::tube(rt, f, "seat_tube", kBottomBracket, kSeat, 0.05f, c);
  VisualPart::tube(rt, f, "chain_stay", kBottomBracket, rearHub, 0.035f, c);
  VisualPart::tube(rt, f, "seat_stay", kSeat + Vec3(0, -0.06f, 0), rearHub, 0.03f, c);
  VisualPart::add(rt, f, "seat", MeshShape::Box, Vec3(0.14f, 0.05f, 0.26f), kTyre,
                  kSeat + Vec3(0, 0.03f, 0));
}

Transform& addFork(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts) {
  GameObject& fork = rt.CreateObject("fork", &root);
  Transform& f = fork.transform();
  f.setLocalPosition(kHeadTube);
  const Vec3 hub = Vec3(0.0f, kHubLow, kWheelOffset) - kHeadTube;
  VisualPart::tube(rt, f, "fork_leg", Vec3(0, 0.05f, 0), hub, 0.04f, design.frameColor);
  VisualPart::tube(rt, f, "stem", Vec3(0, 0.05f, 0), Vec3(0, 0.14f, -0.06f), 0.04f, kMetal);
  VisualPart::add(rt, f, "bar", MeshShape::Cylinder, Vec3(0.6f, 0.03f, 0.03f), kMetal,
                  Vec3(0, 0.14f, -0.06f));
  parts.frontWheel = &addWheel(rt, f, "wheel_front", hub);
  rt.CreateObject("grip_left", &f).transform().setLocalPosition(Vec3(-0.3f, 0.14f, -0.06f));
  rt.CreateObject("grip_right", &f).transform().setLocalPosition(Vec3(0.3f, 0.14f, -0.06f));
  return f;
}

void addCrank(Runtime& rt, Transform& root, BikeParts& parts) {
  GameObject& crank = rt.CreateObject("bicycle_pedals", &root);
  Transform& c = crank.transform();
  c.setLocalPosition(kBottomBracket);
  VisualPart::add(rt, c, "chainring", MeshShape::Cylinder, Vec3(0.02f, 0.2f, 0.2f), kMetal,
                  Vec3(0.06f, 0, 0));
  VisualPart::tube(rt, c, "arm_right", Vec3(0.08f, 0, 0), Vec3(0.08f, -kCrankArm, 0), 0.025f, kMetal);
  VisualPart::tube(rt, c, "arm_left", Vec3(-0.08f, 0, 0), Vec3(-0.08f, kCrankArm, 0), 0.025f, kMetal);
  parts.pedalLeft = &VisualPart::add(rt, c, "pedal_left", MeshShape::Box, Vec3(0.1f, 0.02f, 0.07f),
                                     kTyre, Vec3(-0.12f, kCrankArm, 0)).transform();
  parts.pedalRight = &VisualPart::add(rt, c, "pedal_right", MeshShape::Box, Vec3(0.1f, 0.02f, 0.07f),
                                      kTyre, Vec3(0.12f, -kCrankArm, 0)).transform();
  parts.crank = &crank;
}

void addRider(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts) {
  GameObject& rider = rt.CreateObject("rider", &root);
  parts.animator = &rider.AddComponent<Animator>();
  parts.animator->currentState = "Riding";
  RiderRig& rig = rider.AddComponent<RiderRig>();
  // rider_body is the game's to sway and shift; the rig leans rider_pose inside it.
  GameObject& body = rt.CreateObject("rider_body", &rider.transform());
  GameObject& pose = rt.CreateObject("rider_pose", &body.transform());
  Transform& b = pose.transform();
  const Color c = design.riderColor;
  RiderLimbs& l = rig.limbs;
  l.torso = &VisualPart::add(rt, b, "torso", MeshShape::Box, Vec3(0.36f, RiderLimbs::kTorso, 0.2f),
                             c, Vec3(0), math::identity(), Vec3(0, RiderLimbs::kTorso / 2, 0)).transform();
  l.head = &VisualPart::add(rt, b, "head", MeshShape::Sphere, Vec3(0.24f), kSkin, Vec3(0),
                            math::identity(), Vec3(0, 0.16f, 0)).transform();
  const char* sides[2] = {"_left", "_right"};
  for (int s = 0; s < 2; ++s) {
    auto limb = [&](const char* name, float length, float width, const Color& col) {
      return &VisualPart::add(rt, b, std::string(name) + sides[s], MeshShape::Capsule,
                              Vec3(width, length, width), col, Vec3(0), math::identity(),
                              Vec3(0, -length / 2, 0)).transform();
    };
    l.upperArm[s] = limb("upper_arm", RiderLimbs::kUpperArm, 0.09f, c);
    l.forearm[s] = limb("forearm", RiderLimbs::kForearm, 0.08f, kSkin);
    l.thigh[s] = limb("thigh", RiderLimbs::kThigh, 0.13f, c);
    l.shin[s] = limb("shin", RiderLimbs::kShin, 0.1f, c);
  }
  rig.body = &body.transform();
  rig.leanFrame = &b;
  rig.color = c;
  rig.pedalLeft = parts.pedalLeft;
  rig.pedalRight = parts.pedalRight;
  l.apply(RiderPose::riding());
  parts.rider = &rider;
  parts.rig = &rig;
  parts.riderBody = &body.transform();
}
}  // namespace

BikeParts BikeBuilder::build(Runtime& rt, const BikeDesign& design, const Vec3& position,
                             const Quat& rotation, Transform* parent) {
  BikeParts parts;
  GameObject& root = rt.CreateObject(design.name, parent);
  root.setTag("Player");
  root.setLayer(kBikeLayer);
  root.transform().setPositionAndRotation(position, rotation);
  parts.root = &root;
  Transform& r = root.transform();

  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.mass = design.mass;
  body.setInertiaTensor(kInertiaAt250 * (design.mass / 250.0f));
  body.angularDrag = 0.4f;
  body.neverSleep = true;
  body.continuousCollision = true;
  body.maxAngularVelocity = 25.0f;
  auto& frameBox = root.AddComponent<BoxCollider>();
  frameBox.center = Vec3(0.0f, 0.72f, 0.0f);
  frameBox.size = Vec3(0.3f, 0.55f, 1.72f);
  frameBox.friction = 0.5f;
  auto& riderBox = root.AddComponent<BoxCollider>();
  riderBox.center = Vec3(0.0f, 1.35f, -0.12f);
  riderBox.size = Vec3(0.45f, 0.7f, 0.6f);
  parts.body = &body;

  BicycleModel& model = root.AddComponent<BicycleModel>();
  model.topSpeed = design.topSpeed;
  model.acceleration = design.acceleration;
  model.handling = design.handling;
  model.LegsPower = design.legsPower;
  model.crashTime = design.crashTime;
  for (BikeWheel* w : {&model.front, &model.rear}) {
    w->setup.radius = kWheelRadius;
    w->setup.travel = kTravel;
  }
  model.front.setup.mount = Vec3(0.0f, kMountHeight, kWheelOffset);
  model.rear.setup.mount = Vec3(0.0f, kMountHeight, -kWheelOffset);
  parts.model = &model;

  // Children in the order the riding components rely on: crank first, rider second.
  addCrank(rt, r, parts);
  addRider(rt, r, design, parts);
  addFrame(rt, r, design);
  parts.fork = &addFork(rt, r, design, parts);
  parts.rig->gripLeft = parts.fork->find("grip_left");
  parts.rig->gripRight = parts.fork->find("grip_right");
  parts.rearWheel = &addWheel(rt, r, "wheel_rear", Vec3(0.0f, kHubLow, -kWheelOffset));
  GameObject& axis = rt.CreateObject("body_axis", &r);
  axis.transform().setLocalPosition(kBodyAxis);
  GameObject& com = rt.CreateObject("CoM", &axis.transform());
  com.transform().setLocalPosition(kCentreOfMass);
  parts.centreOfMass = &com.transform();

  model.centreOfMass = parts.centreOfMass;
  model.fork = parts.fork;
  model.frontWheel = parts.frontWheel;
  model.rearWheel = parts.rearWheel;
  return parts;
}

}  // namespace crank
