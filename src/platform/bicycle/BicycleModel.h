#pragma once
// The bike body: a rigid body on two suspended wheels, driven through the rider-control record
// found on the object named "gameScenario". Every physics step it pedals the rear wheel
// (scaled by LegsPower), brakes, steers with a lock that narrows with speed, shifts the
// rider's weight, keeps a moving bike upright while letting the rider lean, and decides by the
// tilt (or a hard hit head-on, or a manual reared past kLoopOutAngle) when the bike has
// crashed. In the air the rider turns it (AirControl). A stunt frees the bike's rotation in
// the air, but a bike that touches down past the crash tilt is down, stunt or not. Every
// landing after a flight is judged: clean, sketchy (a wobble and lost speed) or a crash. A
// crashed bike asks for a restart after its crash time, and again every crash time while it
// lies there.

#include <functional>
#include <optional>

#include "platform/bicycle/BikeWheel.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Signal.h"
#include "platform/physics/PhysicsWorld.h"

namespace crank {

class controlHub;
class Rigidbody;
class StuntStateSource;

class BicycleModel : public Component {
 public:
  // What the game reads and writes.
  float bikeSpeed = 0.0f;  // km/h, rounded to 0.1
  bool crashed = false;
  bool isReverseOn = false;
  float LegsPower = 800.0f;

  // Handling.
  float topSpeed = 45.0f;  // km/h at LegsPower 800
  float acceleration = 1.0f;
  float handling = 1.0f;
  float crashTime = 3.0f;
  float crashAngle = 70.0f;         // lean, degrees, at which the bike is down
  float reverseSpeed = 6.0f;        // km/h
  float brakeDeceleration = 5.0f;   // m/s^2 at full brake axis
  float rearBrakeDeceleration = 3.0f;
  float maxSteerSlow = 30.0f;       // steering lock at walking pace, degrees
  float maxSteerFast = 0.15f;       // the least lock, however fast (reached near 200 km/h)
  float maxLean = 30.0f;            // lean the sideways mass shift asks for, degrees
  int groundMask = Layers::DefaultRaycastMask;

  BikeWheel front, rear;

  // Scene parts the builder wires (all optional).
  Transform* centreOfMass = nullptr;  // marker whose place is the body's centre of mass
  Transform* fork = nullptr;          // turned by the steering about its local Y
  Transform* frontWheel = nullptr;    // spun about local X, moved by the suspension
  Transform* rearWheel = nullptr;

  enum class Landing { None, Clean, Sketchy, Crash };
  static constexpr float kCleanLandingAngle = 20.0f;  // tilt and slip, degrees
  static constexpr float kSketchySpeedKept = 0.75f;
  static constexpr float kJudgedFlight = 0.3f;        // seconds in the air before a landing counts
  static constexpr float kLoopOutAngle = 60.0f;       // nose up on the back wheel alone, degrees

  // For the camera, the rig and tests.
  Landing lastLanding() const { return lastLanding_; }
  int landingCount() const { return landings_; }
  float lastFlightTime() const { return lastFlight_; }
  // Seconds until the centre of mass comes down to riding height over the ground below, on a
  // ballistic path from here; 0 on the ground, a large number over nothing.
  float timeToLand();
  bool isGrounded() const { return front.grounded || rear.grounded; }
  // The ground's normal under the wheels that are down; the world's up with none down.
  Vec3 surfaceNormal() const { return groundNormal(); }
  float steerAngle() const { return steer_; }
  float airTime() const { return airTime_; }
  float leanAngle() const { return lean_; }  // degrees, right side down positive
  int restartCount() const { return restarts_; }
  Vec3 startPosition() const { return startPos_; }
  Quat startRotation() const { return startRot_; }
  bool stuntIsOn();
  const StuntStateSource* stunts();
  controlHub* hub();
  Rigidbody* body() const { return rb_; }

  // Where a restart that is not from the start pose stands the bike, asked with the place it
  // lies at; none: stood up there, facing as it lay. The game brings a rider who left the road
  // back onto it this way.
  struct RestartSpot {
    Vec3 position{0.0f};   // on the ground
    float heading = 0.0f;  // degrees about +Y, 0 along +Z
  };
  std::function<std::optional<RestartSpot>(const Vec3& at)> restartSpot;

  // What the record's restart flags ask for; the model does it on the next physics step.
  void restartNow(bool fromStartPose);
  // A revive: stands the bike up at this pose, still, on its wheels and not crashed, with the
  // record cleared; a hard hit in the same physics phase (the one that called the revive) no
  // longer throws it down.
  void reviveAt(const Vec3& position, const Quat& rotation);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;
  void afterPhysicsStep();  // the world calls it after every physics step

 private:
  struct Controls {
    float throttle = 0, steer = 0, shiftForward = 0, shiftSide = 0;
    bool rearBrake = false;
  };
  struct Frame {
    Vec3 pos, com, fwd, right, up, velocity, spin;
    float forwardSpeed = 0;
  };
  Frame frame() const;
  void senseWheels(const Frame& f, float dt);
  void checkCrash(const Frame& f, float dt);
  void manageReverse(const Controls& c);
  void driveAndGrip(const Controls& c, const Frame& f, float dt);
  void tyre(BikeWheel& w, const Vec3& heading, float longForce, float brakeDecel, float dt);
  void balance(const Controls& c, const Frame& f, bool stunt, float dt);
  void updateVisuals();
  Vec3 landingHeading(const Frame& f);
  Vec3 groundNormal() const;
  void followCentreOfMass();
  void crash();
  void judgeLanding(const Frame& f, float flight);
  void clearCrashState();
  void roundSpeed();

  Rigidbody* rb_ = nullptr;
  ObjectRef hubObject_;
  ObjectRef pedalsObject_;
  int lookupCooldown_ = 0;
  float steer_ = 0.0f;
  float airTime_ = 0.0f;
  float lean_ = 0.0f;
  float tiltTime_ = 0.0f;
  int frameContacts_ = 0;
  Vec3 frameNormal_{0.0f, 1.0f, 0.0f};  // of the last thing the frame touched
  int restarts_ = 0;
  Vec3 startPos_{0.0f};
  Quat startRot_{math::identity()};
  Vec3 frontWheelBase_{0.0f}, rearWheelBase_{0.0f};
  Quat forkBase_{math::identity()};
  Vec3 down_{0.0f, -1.0f, 0.0f};  // the way gravity pulls, taken each step
  float gravity_ = 9.81f;          // and how hard, m/s^2
  Connection afterStep_;
  bool ownRestartPending_ = false;
  Landing lastLanding_ = Landing::None;
  int landings_ = 0;
  float lastFlight_ = 0.0f;
  int reviveGraceSteps_ = 0;  // physics steps after a revive in which hard hits are ignored
  // This flight's air control: how long each control has been held the same way, and whether
  // the rider has turned the bike about its width or its height with them.
  float pitchHeld_ = 0.0f, yawHeld_ = 0.0f, rollHeld_ = 0.0f;
  float lastShiftForward_ = 0.0f, lastSteer_ = 0.0f, lastShiftSide_ = 0.0f;
  bool pitchDriven_ = false, yawDriven_ = false;
};

}  // namespace crank
