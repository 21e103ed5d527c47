/*
 * Assembles a bike in two forms: `build` makes the one that is ridden, with physics, rider and
 * sound, and `buildModel` only its looks. Both pass one BikeParts through their steps, each step
 * storing pointers that later ones read, so the order of calls matters: the crank gives the rider
 * his pedals, and the fork gives him his grips. The root is created first and everything else
 * hangs below it.
 */
#include "platform/bicycle/BikeBuilder.h"

#include "platform/audio/Audio.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeSounds.h"
#include "platform/bicycle/BikeGeometry.h"
#include "platform/bicycle/BikeStyle.h"
#include "platform/bicycle/BikeVisuals.h"
#include "platform/bicycle/RiderBody.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace crank {

namespace {
using namespace bike_geometry;
// The CoM marker hangs below this point, so the two offsets add up: 0.7 - 0.08 puts the centre of
// mass 0.62 above the ground, and 0.05 behind the middle.
const Vec3 kBodyAxis(0.0f, 0.7f, 0.0f);
const Vec3 kCentreOfMass(0.0f, -0.08f, -0.05f);  // below the body axis: steadier on the ground
// Inertia of bike and rider at 250 kg, about the bike's right, up and forward axes.
const Vec3 kInertiaAt250(250.0f, 150.0f, 50.0f);

// Colours come from the design, but helmet type and shorts from its style, so an unknown style
// name dresses the rider as for "mountain".
RiderLook lookOf(const BikeDesign& d) {
  const BikeStyle& style = BikeStyle::named(d.style);
  RiderLook look;
  look.jersey = d.riderColor;
  look.pants = d.pantsColor;
  look.helmet = d.helmetColor;
  look.fullFace = style.fullFace;
  look.shorts = style.shorts;
  return look;
}

// Needs `parts` from addCrank: the pedal pointers are copied into the rig here, and would stay
// null if the crank came later.
void addRider(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts) {
  GameObject& rider = rt.CreateObject("rider", &root);
  parts.animator = &rider.AddComponent<Animator>();
  parts.animator->currentState = "Riding";
  RiderRig& rig = rider.AddComponent<RiderRig>();
  // rider_body is the game's to sway and shift; the rig leans rider_pose inside it.
  GameObject& body = rt.CreateObject("rider_body", &rider.transform());
  GameObject& pose = rt.CreateObject("rider_pose", &body.transform());
  rig.look = lookOf(design);
  RiderBody::build(rt, pose.transform(), rig.look, rig.limbs);
  rig.body = &body.transform();
  rig.leanFrame = &pose.transform();
  rig.color = design.riderColor;
  rig.pedalLeft = parts.pedalLeft;
  rig.pedalRight = parts.pedalRight;
  rig.limbs.apply(RiderPose::riding());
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
  // Inertia scales with mass, so a 125 kg design gets half of each value and keeps the same
  // proportions between the axes.
  body.setInertiaTensor(kInertiaAt250 * (design.mass / 250.0f));
  body.angularDrag = 0.4f;
  body.neverSleep = true;
  body.continuousCollision = true;
  body.maxAngularVelocity = 25.0f;
  // The frame box spans heights 0.445 to 0.995 and the rider's 1.0 to 1.7, so the lower edge stays
  // above the hubs' resting height of 0.34.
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
  BikeVisuals::addCrank(rt, r, design, parts);
  addRider(rt, r, design, parts);
  BikeVisuals::addFrameAndWheels(rt, r, design, parts);
  // The grips are children of the fork, which exists only now, after the rider was built, so the
  // rig gets them here and not in addRider.
  parts.rig->gripLeft = parts.fork->find("grip_left");
  parts.rig->gripRight = parts.fork->find("grip_right");
  GameObject& axis = rt.CreateObject("body_axis", &r);
  axis.transform().setLocalPosition(kBodyAxis);
  GameObject& com = rt.CreateObject("CoM", &axis.transform());
  com.transform().setLocalPosition(kCentreOfMass);
  parts.centreOfMass = &com.transform();

  GameObject& sound = rt.CreateObject("BikeSound", &r);
  auto& source = sound.AddComponent<AudioSource>();
  source.playOnAwake = false;
  // BikeSounds sits on the root, not beside its source, because it looks for the BicycleModel on
  // its own object.
  auto& sounds = root.AddComponent<BikeSounds>();
  sounds.source = &source;

  model.centreOfMass = parts.centreOfMass;
  model.fork = parts.fork;
  model.frontWheel = parts.frontWheel;
  model.rearWheel = parts.rearWheel;
  return parts;
}

// No step here sets the body, model, rider, rig or centre of mass, so those pointers come back
// null.
BikeParts BikeBuilder::buildModel(Runtime& rt, const BikeDesign& design, Transform* parent) {
  BikeParts parts;
  GameObject& root = rt.CreateObject(design.name, parent);
  parts.root = &root;
  BikeVisuals::addCrank(rt, root.transform(), design, parts);
  BikeVisuals::addFrameAndWheels(rt, root.transform(), design, parts);
  // With no BicycleModel to place the hubs, they would stay at full droop, 7 cm below where a
  // standing bike has them.
  BikeVisuals::settleWheels(parts);
  return parts;
}

}  // namespace crank
