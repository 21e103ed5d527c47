#pragma once
// Bookkeeping shared by the physics layer's own sources: broadphase groups, what a Bullet
// object's user index says it is, and the creation counter that orders callbacks.

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace crank::physics_detail {

// Broadphase groups. Static pieces never pair with each other; triggers pair only with
// things that move (and, when a trigger rides on a body, with the static track too).
inline constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
inline constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
inline constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
inline constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
inline constexpr int kMaskAll = btBroadphaseProxy::AllFilter;
inline constexpr int kMaskDynamic = kMaskAll;
inline constexpr int kMaskStatic = kMaskAll ^ kGroupStatic;
inline constexpr int kMaskKinematic = kMaskAll ^ kGroupStatic ^ kGroupKinematic;
inline constexpr int kMaskFreeTrigger = kGroupDynamic | kGroupKinematic;
inline constexpr int kMaskRidingTrigger = kGroupDynamic | kGroupKinematic | kGroupStatic;

// btCollisionObject user index: what its user pointer points at.
inline constexpr int kTagBody = 0x5242;      // a Rigidbody
inline constexpr int kTagCollider = 0x434c;  // a Collider (static piece or trigger)

// Creation order of bodies and colliders, one counter for both.
long long nextSequence();

// A drag (velocity lost per second, as a share of itself) as Bullet's damping factor.
float bulletDamping(float drag, float dt);

}  // namespace crank::physics_detail
