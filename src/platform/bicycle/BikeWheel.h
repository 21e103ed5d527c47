#pragma once
// One wheel of the bike: a ray from its suspension mount down the bike's up axis finds the
// ground; the spring and damper give the wheel's load. Tyre forces are the model's business.

#include "platform/engine/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace crank {

class PhysicsWorld;
class Rigidbody;

struct WheelSetup {
  Vec3 mount{0.0f, 0.52f, 0.0f};  // bike-local point the suspension hangs from
  float radius = 0.34f;
  float travel = 0.25f;        // mount to hub at full extension
  float stiffness = 17500.0f;  // N/m
  float damping = 2200.0f;     // N s/m
};

class BikeWheel {
 public:
  WheelSetup setup;

  // Casts the wheel's ray and works out the suspension force for this step.
  void sense(PhysicsWorld& world, const Rigidbody& body, const Vec3& mountWorld, const Vec3& up,
             float dt, int layerMask);
  // At the end of its travel the wheel is a hard stop: closing speed that would carry the body
  // past it within this step is taken out at once, as a rigid contact without bounce would
  // (also for ground the ray sees just out of reach), and an overlap is undone gently. A stiff
  // spring there would throw the energy of a big landing, or of the sudden overlap at the foot
  // of a steep slope, back into the bike and pitch it over. The stop's push counts into `load`.
  void stopAtEndOfTravel(Rigidbody& body, const Vec3& up, float dt);
  void reset();

  bool grounded = false;
  Vec3 contact{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};         // the ground as the wheel's forces take it (see .cpp)
  Vec3 surfaceNormal{0.0f, 1.0f, 0.0f};  // as the ray reported it
  float load = 0.0f;         // suspension force, N (0 in the air)
  float length = 0.0f;       // current mount-to-hub distance
  float compression = 0.0f;  // how far the tyre presses into the ground's reach
  float spin = 0.0f;         // wheel turn for the visuals, degrees
  GameObject* ground = nullptr;

 private:
  float lastCompression_ = 0.0f;
  // Ground seen beyond the reach, within what the mount falls in one step.
  bool ahead_ = false;
  Vec3 aheadContact_{0.0f}, aheadNormal_{0.0f, 1.0f, 0.0f};
  float aheadCompression_ = 0.0f;  // negative: the gap left
};

}  // namespace crank
