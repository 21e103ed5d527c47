#pragma once
// Builds a complete bike object tree from a BikeDesign:
//
//   bike (tag "Player", layer kBikeLayer): Rigidbody, two BoxColliders, BicycleModel
//     0 "bicycle_pedals"  the crank; children "pedal_left", "pedal_right"
//     1 "rider"           Animator, RiderRig; "rider_body" (the game sways it) holds
//                         "rider_pose" (the rig leans it), which holds the limbs
//     2 "frame"           tubes, saddle, and the stays and chain that follow the rear hub
//     3 "fork"            turns with the steering; holds "wheel_front", the bars and grips
//     4 "wheel_rear"      tyre, spokes and cog, spun by the model
//     5 "body_axis"       child "CoM": the centre-of-mass marker the model follows
//     6 "BikeSound"       the AudioSource of the ride's one-shots (BikeSounds on the bike)
//
// The bike's origin is on the ground between the wheels; it faces +Z.

#include "platform/bicycle/BikeDesign.h"
#include "platform/engine/Math.h"

namespace crank {

class Animator;
class BicycleModel;
class GameObject;
class RiderRig;
class Rigidbody;
class Runtime;
class Transform;

struct BikeParts {
  GameObject* root = nullptr;
  Rigidbody* body = nullptr;
  BicycleModel* model = nullptr;
  GameObject* crank = nullptr;
  Transform* pedalLeft = nullptr;
  Transform* pedalRight = nullptr;
  GameObject* rider = nullptr;
  RiderRig* rig = nullptr;
  Animator* animator = nullptr;
  Transform* riderBody = nullptr;
  Transform* centreOfMass = nullptr;
  Transform* fork = nullptr;
  Transform* frontWheel = nullptr;
  Transform* rearWheel = nullptr;
};

class BikeBuilder {
 public:
  static constexpr int kBikeLayer = 8;

  static BikeParts build(Runtime& rt, const BikeDesign& design, const Vec3& position = Vec3(0.0f),
                         const Quat& rotation = math::identity(), Transform* parent = nullptr);
  // The same bike to look at only (the showroom's): crank, frame, fork and wheels standing
  // on the ground, no rider, no body, no colliders.
  static BikeParts buildModel(Runtime& rt, const BikeDesign& design, Transform* parent = nullptr);
};

}  // namespace crank
