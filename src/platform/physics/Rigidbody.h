#pragma once
// A simulated body. Its shape is made of the colliders on its object and on child objects that
// carry no body of their own. The object's transform and the body stay in sync both ways: the
// physics step writes simulated poses back, and a pose set from code moves the body at once.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsHandle.h"

namespace crank {

class PhysicsWorld;

// How an added force is applied: Force and Acceleration act over the next physics step (and
// add up until then); Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

namespace RigidbodyConstraints {
inline constexpr unsigned None = 0;
inline constexpr unsigned FreezePositionX = 1u << 1;
inline constexpr unsigned FreezePositionY = 1u << 2;
inline constexpr unsigned FreezePositionZ = 1u << 3;
inline constexpr unsigned FreezeRotationX = 1u << 4;
inline constexpr unsigned FreezeRotationY = 1u << 5;
inline constexpr unsigned FreezeRotationZ = 1u << 6;
inline constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Plain settings, read at every physics step.
  float mass = 1.0f;
  float drag = 0.0f;          // linear: velocity loses drag * dt of itself per step
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;
  bool isKinematic = false;   // moved by its transform or MovePosition, pushes others
  unsigned constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 50.0f;  // radians per second
  bool continuousCollision = false;  // swept tests against tunnelling at high speed
  bool neverSleep = false;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // world axes, radians per second
  void setAngularVelocity(const Vec3& w);

  // Centre of mass in the object's local axes; automatic (from the colliders) until set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  // Diagonal inertia in the object's local axes; automatic until set.
  Vec3 inertiaTensor() const;
  void setInertiaTensor(const Vec3& diagonal);
  void resetInertiaTensor();

  // The object's pose as the body has it.
  Vec3 position() const;
  Quat rotation() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Moves the body at the next physics step (a kinematic body sweeps and pushes on the way).
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // Contacts between these two bodies are skipped until allowed again.
  void ignoreCollisionWith(Rigidbody& other, bool ignore = true);

  long long sequence() const { return seq_; }
  bool inWorld() const;
  // Velocity at the start of the last physics step: what an impact reported after it hit with.
  Vec3 velocityBeforeStep() const;
  // This body's record in the physics world (null until it is first enabled or set up).
  BodyHandle handle() const { return handle_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override;

 private:
  const BodyRecord* record() const;
  BodyRecord& record();       // made on first use
  BodyRecord& builtRecord();  // and with its Bullet body made, for commands that need it

  PhysicsWorld* world_ = nullptr;  // the world holding the record; it outlives its bodies
  BodyHandle handle_;
  long long seq_;
};

}  // namespace crank
