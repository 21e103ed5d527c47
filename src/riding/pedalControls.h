#pragma once
// Sits on the crank "bicycle_pedals" of the player's bike. Every physics step it turns the
// crank and pedals with the bike's speed while the rider pedals, lets them run on with a
// fading momentum (`energy`) when he stops, and sways the rider with the stroke and the
// steering. It also owns the stunts (forces and torques on the bike's body while the rider
// plays the matching animation) and the stunt flag the bike model reads so that a flip is
// not taken for a crash.
//
// The flip and the half turn steer their pulses: each one sets the bike's spin to what
// finishes the turn (a full turn nose-up, back over the rear wheel; half a turn about the
// vertical) by the time the bike comes down, as far as a rider could spin it. They turn the
// bike only in the air, so one started on the ramp waits for the lip, and one started too late
// in a flight comes down short of its turn and crashes.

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
  static constexpr float kMaxFlipRate = 11.0f;   // rad/s a rider can throw a flip at
  static constexpr float kMaxTurnRate = 7.0f;   // rad/s of a half turn
  static constexpr float kMaxPulseKick = 3.0f;  // rad/s one pulse may change the spin by
  static constexpr float kFinishLead = 0.12f;   // s before touchdown the turn should be done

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

  // The stunt routine started last and the game time it started at; for the trick scorer.
  const std::string& lastStunt() const { return lastStunt_; }
  float lastStuntTime() const { return lastStuntTime_; }
  // Degrees the running flip has turned nose-up, and the running half turn to the left.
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
  float pulseTowards(float turned, float goal, float rate, float maxRate, float inertia);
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
  bool comMoved_ = false;
  float comRestY_ = 0.0f;
  std::string lastStunt_;
  float lastStuntTime_ = -1.0f;
  ObjectRef inputObject_;
};

}  // namespace crank
