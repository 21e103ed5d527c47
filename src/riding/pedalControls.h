#pragma once
// Sits on the crank "bicycle_pedals" of the player's bike. Every physics step it turns the
// crank and pedals with the bike's speed while the rider pedals, lets them run on with a
// fading momentum (`energy`) when he stops, and sways the rider with the stroke and the
// steering. It also owns the stunts (forces and torques on the bike's body while the rider
// plays the matching animation) and the stunt flag the bike model reads so that a flip is
// not taken for a crash.
//
// The flip and the half turn are the rider's to turn: their pulses spin the bike up (nose up,
// back over the rear wheel; about the bike's up) only while he holds the stunt's key (N, M) or
// the control that turns the same way (V, steering right), and once he lets go the bike stops
// the spin where it is (the kit's air control). Only the air turns a bike: a press on the
// ground is kept while held and for kTakeOffWindow after, and fires at take-off, at a ramp's
// lip, if it is still held then; one that sees no take-off in that time lapses as "too early". The manual pops the front wheel up; keeping it
// there is the rider's balance with F / V.

#include <string>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/StuntStateSource.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"
#include "platform/physics/Rigidbody.h"

namespace crank {

class pedalControls : public Component, public StuntStateSource {
 public:
  // Crank degrees per physics step per km/h.
  static constexpr float kCrankRate = 0.25f;
  static constexpr float kMaxEnergy = 10.0f;
  static constexpr float kEnergyGain = 0.01f;   // per pedalling step
  static constexpr float kEnergyLoss = 0.1f;    // per coasting step
  static constexpr int kBackFlipPulses = 37;
  static constexpr int kHalfTurnPulses = 50;
  // A held flip spins at the rate that turns it round in kFlipShare of the flight ahead when
  // it starts, within these bounds: holding it to the landing turns it too far.
  static constexpr float kFlipShare = 0.75f;
  static constexpr float kMinFlipRate = 8.0f;    // rad/s
  static constexpr float kMaxFlipRate = 12.0f;
  static constexpr float kTurnRate = 7.0f;       // rad/s of a held half turn
  static constexpr float kFlipBuild = 3.0f;      // rad/s one flip pulse adds at most
  static constexpr float kTurnBuild = 1.0f;      // rad/s one half-turn pulse (a frame) adds
  static constexpr float kTakeOffWindow = 1.0f;  // s a let-go press on the ground waits for take-off
  static constexpr float kLeastFlight = 0.25f;   // s of flight ahead that make a take-off
  static constexpr float kManualPop = 2.2f;      // rad/s nose-up the manual's pull gives

  // Scene configuration.
  ComponentRef<BicycleModel> linkToBike;
  ComponentRef<RiderRig> linkToRider;
  ObjectRef pedalLeft;
  ObjectRef pedalRight;
  ComponentRef<controlHub> ControlHub;  // found by type at start when left empty
  ObjectRef CoM;        // the bike's centre-of-mass marker, a child of the bike
  ObjectRef veloMan;    // the rider's body
  ObjectRef stuntBike;  // the bike body that takes the stunt forces

  bool stuntIsOn = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  void stuntOn() { stuntIsOn = true; }
  void stuntOff() { stuntIsOn = false; }
  void EnergyWaste();

  // Stunts. The first five start a timed routine on this component and return at once;
  // none waits for another, so several may run together and their forces add up.
  void StuntHoldForOneSecond();
  void StuntBunnyHope();
  void StuntBunnyShiftRight();
  void StuntBackFlip360();
  void StuntTurnLeft180();
  void StuntManual();
  void BackFlip();

  bool isStuntOn() const override { return stuntIsOn; }
  bool flipThrown() const override { return flipThrown_; }
  bool turnThrown() const override { return turnThrown_; }
  bool flipHeld() const override;
  bool turnHeld() const override;

  // A flip or half turn pressed on the ground and waiting for take-off ("" when none), and the
  // game time the last such press lapsed without one (negative before the first).
  std::string keptStunt() const;
  bool keptHeld() const;  // the kept stunt's key (or control) is still held
  float tooEarlyTime() const { return tooEarlyTime_; }

  // The stunt routine started last and the game time it started at; for the trick scorer.
  const std::string& lastStunt() const { return lastStunt_; }
  float lastStuntTime() const { return lastStuntTime_; }
  // Degrees this flight has turned nose-up and about the bike's up (the half turn's way).
  float flipTurned() const { return flipTurned_ * math::kRad2Deg; }
  float turnTurned() const { return turnTurned_ * math::kRad2Deg; }
  int stuntPulses() const { return pulses_; }  // rotation-stunt pulses given so far

  // Read-only views for the state report, the camera and tests.
  float currentEnergy() const { return energy; }
  bool rotationStuntRunning() const { return inStunt; }
  float currentStuntForce() const { return stuntForce; }
  Rigidbody* body() const { return cycleRB.get(); }
  // Tools and tests start from a given momentum; game code never resets it.
  void setEnergy(float e) { energy = e; }

 private:
  void turnCrankAndPedals(float crankDegrees, float pedalDegrees);
  void swayWithStroke();
  Vec3 crankRight() const;
  void centreMassOnAxis();
  void restoreCentreOfMass();
  float spinUp(bool held, float rate, float top, float build, float inertia) const;
  bool airborne() const;
  void keepOrFire(float& keptAt, const char* name, Routine (pedalControls::*routine)());
  void fireKept();
  void trackFlight();
  bool controlsLocked();
  void started(const char* name);
  void begin(const char* name, Routine (pedalControls::*routine)());
  void clearRoll();
  void play(const char* stunt);
  void force(const Vec3& f, bool relative);
  void torque(const Vec3& t, bool relative);

  Routine HoldRoutine();
  Routine BunnyHopRoutine();
  Routine BunnyShiftRightRoutine();
  Routine BackFlipRoutine();
  Routine TurnLeftRoutine();

  float energy = 0.0f;
  bool inStunt = false;
  float stuntForce = 0.0f;
  ComponentRef<Rigidbody> cycleRB;
  int flips_ = 0, turns_ = 0;  // running routines of each kind
  int pulses_ = 0;
  float flipTurned_ = 0.0f, turnTurned_ = 0.0f;  // radians
  bool flipThrown_ = false, turnThrown_ = false;  // spun up in this flight
  float flipKeptAt_ = -1.0f, turnKeptAt_ = -1.0f;  // game time of a press kept for take-off
  float tooEarlyTime_ = -100.0f;
  bool comMoved_ = false;
  float comRestY_ = 0.0f;
  std::string lastStunt_;
  float lastStuntTime_ = -1.0f;
  ObjectRef inputObject_;
};

}  // namespace crank
