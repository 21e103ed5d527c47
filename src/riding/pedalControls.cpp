#include "riding/pedalControls.h"

#include <algorithm>
#include <cmath>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/engine/Time.h"
#include "platform/touch/KeyNames.h"
#include "riding/riderInput.h"

namespace crank {

namespace {

const Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Turns an object about its own X axis (the crank's axle).
void turnAboutOwnX(GameObject* o, float degrees) {
  if (!o) return;
  Transform& t = o->transform();
  t.setLocalRotation(t.localRotation() * math::angleAxis(degrees, Vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace

void pedalControls::Start() {
  if (GameObject* bike = stuntBike.get()) cycleRB = bike->GetComponent<Rigidbody>();
  if (!ControlHub) ControlHub = runtime().FindObjectOfType<controlHub>();
}

void pedalControls::OnDisable() {
  // Hiding the crank ends its routines; a flip or turn cut short would otherwise leave the
  // pedalling suspended, crashes ignored and the centre of mass moved for good.
  if (inStunt) inStunt = stuntIsOn = false;
  flips_ = turns_ = 0;
  flipThrown_ = turnThrown_ = false;
  flipKeptAt_ = turnKeptAt_ = -1.0f;
  restoreCentreOfMass();
}

// ---- pedalling ---------------------------------------------------------------------------

void pedalControls::FixedUpdate() {
  trackFlight();
  controlHub* hub = ControlHub.get();
  if (!hub) return;
  BicycleModel* bike = linkToBike.get();
  if (hub->Vertical > 0.0f && !inStunt) {
    const float s = bike ? bike->bikeSpeed : 0.0f;
    turnCrankAndPedals(kCrankRate * s, -kCrankRate * s);
    if (energy < kMaxEnergy) energy += kEnergyGain;
    swayWithStroke();
  } else {
    EnergyWaste();
  }
  if (GameObject* rider = veloMan.get()) {
    Vec3 p = rider->transform().localPosition();
    p.x = hub->Horizontal / 10.0f;
    rider->transform().setLocalPosition(p);
  }
}

void pedalControls::EnergyWaste() {
  BicycleModel* bike = linkToBike.get();
  const float s = bike ? bike->bikeSpeed : 0.0f;
  if (energy > 0.0f) {
    // The missing momentum holds the crank back until it turns backwards and runs out.
    const float w = kMaxEnergy - energy;
    turnCrankAndPedals(kCrankRate * (s - w), -kCrankRate * (s - w));
    energy -= kEnergyLoss;
  } else if (bike && bike->isReverseOn) {
    turnCrankAndPedals(-kCrankRate * s, -kCrankRate * s);
  }
}

void pedalControls::turnCrankAndPedals(float crankDegrees, float pedalDegrees) {
  turnAboutOwnX(&gameObject(), crankDegrees);
  turnAboutOwnX(pedalRight.get(), pedalDegrees);
  turnAboutOwnX(pedalLeft.get(), pedalDegrees);
}

void pedalControls::swayWithStroke() {
  GameObject* com = CoM.get();
  if (!com) return;
  Vec3 c = com->transform().localPosition();
  // The sway follows the centre-of-mass offset of the previous step.
  if (std::fabs(c.x) < 0.1f)
    if (GameObject* rider = veloMan.get()) {
      Vec3 e = rider->transform().localEulerAngles();
      e.z = c.x * 200.0f;
      rider->transform().setLocalEulerAngles(e);
    }
  // |q.x| runs 0..1..0 once per crank revolution, moving the mass between -0.02 and +0.02.
  c.x = std::fabs(transform().localRotation().x) / 25.0f - 0.02f;
  com->transform().setLocalPosition(c);
}

// ---- keyboard shortcuts -------------------------------------------------------------------

void pedalControls::Update() {
  if (controlsLocked()) return;
  fireKept();
  if (Input::GetKeyDown(keys::kSpace)) StuntBunnyHope();
  if (Input::GetKeyDown("N")) StuntBackFlip360();
  if (Input::GetKeyDown("M")) StuntTurnLeft180();
  if (Input::GetKeyDown("B")) StuntBunnyShiftRight();
  if (Input::GetKeyDown(keys::kSlash)) StuntHoldForOneSecond();
  if (Input::GetKeyDown("2")) StuntManual();
}

// ---- stunts -------------------------------------------------------------------------------

// Before GO nothing may move the bike, a script's call or an on-screen stunt button no more
// than a key.
bool pedalControls::controlsLocked() {
  if (!inputObject_) inputObject_ = runtime().Find("gameScenario");
  GameObject* o = inputObject_.get();
  const riderInput* in = o ? o->GetComponent<riderInput>() : nullptr;
  return in && in->controlsLocked();
}

void pedalControls::started(const char* name) {
  lastStunt_ = name;
  lastStuntTime_ = Time::time();
}

void pedalControls::begin(const char* name, Routine (pedalControls::*routine)()) {
  if (controlsLocked()) return;
  started(name);
  StartCoroutine((this->*routine)());
}

void pedalControls::StuntHoldForOneSecond() { begin("StuntHoldForOneSecond", &pedalControls::HoldRoutine); }
void pedalControls::StuntBunnyHope() { begin("StuntBunnyHope", &pedalControls::BunnyHopRoutine); }
void pedalControls::StuntBunnyShiftRight() { begin("StuntBunnyShiftRight", &pedalControls::BunnyShiftRightRoutine); }
void pedalControls::StuntBackFlip360() { keepOrFire(flipKeptAt_, "StuntBackFlip360", &pedalControls::BackFlipRoutine); }
void pedalControls::StuntTurnLeft180() { keepOrFire(turnKeptAt_, "StuntTurnLeft180", &pedalControls::TurnLeftRoutine); }
void pedalControls::BackFlip() { StuntBackFlip360(); }

// The manual: the rider pulls the front wheel up; what keeps it there is his balance.
void pedalControls::StuntManual() {
  if (controlsLocked()) return;
  started("StuntManual");
  play("manual");
  BicycleModel* bike = linkToBike.get();
  Rigidbody* rb = cycleRB.get();
  if (bike && rb && bike->rear.grounded && bike->front.grounded)
    torque(-crankRight() * (rb->inertiaTensor().x * kManualPop / runtime().time().fixedDeltaTime), false);
}

// ---- the rider's spins --------------------------------------------------------------------

namespace {
bool flipKeys(const controlHub* hub) { return Input::GetKey("N") || (hub && hub->VerticalMassShift < 0.0f); }
bool turnKeys(const controlHub* hub) { return Input::GetKey("M") || (hub && hub->Horizontal > 0.0f); }
}  // namespace

bool pedalControls::flipHeld() const { return flipThrown_ && flipKeys(ControlHub.get()); }
bool pedalControls::turnHeld() const { return turnThrown_ && turnKeys(ControlHub.get()); }

bool pedalControls::keptHeld() const {
  if (flipKeptAt_ >= 0.0f) return flipKeys(ControlHub.get());
  if (turnKeptAt_ >= 0.0f) return turnKeys(ControlHub.get());
  return false;
}

std::string pedalControls::keptStunt() const {
  if (flipKeptAt_ >= 0.0f) return "StuntBackFlip360";
  if (turnKeptAt_ >= 0.0f) return "StuntTurnLeft180";
  return {};
}

// Off the ground for a couple of physics steps: a bump on the ramp is no take-off. A bike
// without a body (a bench) has no ground to wait for.
bool pedalControls::airborne() const {
  const BicycleModel* bike = linkToBike.get();
  return !bike || !bike->body() || (!bike->isGrounded() && bike->airTime() >= 0.03f);
}

void pedalControls::keepOrFire(float& keptAt, const char* name, Routine (pedalControls::*routine)()) {
  if (controlsLocked()) return;
  if (airborne()) {
    keptAt = -1.0f;
    begin(name, routine);
  } else {
    keptAt = Time::time();
  }
}

void pedalControls::fireKept() {
  if (flipKeptAt_ < 0.0f && turnKeptAt_ < 0.0f) return;
  const float now = Time::time();
  // A real take-off, not a bump that leaves the wheels for a moment.
  BicycleModel* bike = linkToBike.get();
  const bool takenOff = airborne() && (!bike || !bike->body() || bike->timeToLand() >= kLeastFlight);
  // At take-off the rider throws it only if he still holds it; a press let go of before the
  // lip is dropped. The window runs from the last moment it was held.
  const controlHub* hub = ControlHub.get();
  auto check = [&](float& keptAt, bool held, const char* name, Routine (pedalControls::*routine)()) {
    if (keptAt < 0.0f) return;
    if (takenOff) {
      keptAt = -1.0f;
      if (held) begin(name, routine);
    } else if (held) {
      keptAt = now;
    } else if (now - keptAt > kTakeOffWindow) {
      keptAt = -1.0f;
      tooEarlyTime_ = now;
    }
  };
  check(flipKeptAt_, flipKeys(hub), "StuntBackFlip360", &pedalControls::BackFlipRoutine);
  check(turnKeptAt_, turnKeys(hub), "StuntTurnLeft180", &pedalControls::TurnLeftRoutine);
}

// What this flight has turned: nose up and about the bike's up, since take-off.
void pedalControls::trackFlight() {
  const BicycleModel* bike = linkToBike.get();
  Rigidbody* rb = cycleRB.get();
  if (bike && bike->isGrounded()) {
    flipThrown_ = turnThrown_ = false;
    flipTurned_ = turnTurned_ = 0.0f;
    return;
  }
  if (!rb) return;
  const float dt = runtime().time().fixedDeltaTime;
  const Vec3 spin = rb->angularVelocity();
  flipTurned_ -= glm::dot(spin, crankRight()) * dt;
  turnTurned_ += glm::dot(spin, rb->rotation() * kWorldUp) * dt;
}

// One pulse of a held spin: the torque (about the stunt's axis, positive its way) that, acting
// over the next physics step, raises the spin by at most `build` towards `top`. Nothing when
// let go, or on the ground.
float pedalControls::spinUp(bool held, float rate, float top, float build, float inertia) const {
  if (!held || !airborne()) return 0.0f;
  const float change = std::clamp(top - rate, 0.0f, build);
  return inertia * change / runtime().time().fixedDeltaTime;
}

Vec3 pedalControls::crankRight() const { return transform().right(); }

void pedalControls::clearRoll() {
  GameObject* bike = stuntBike.get();
  if (!bike) return;
  Vec3 e = bike->transform().localEulerAngles();
  e.z = 0.0f;
  bike->transform().setLocalEulerAngles(e);
}

void pedalControls::centreMassOnAxis() {
  if (GameObject* com = CoM.get()) {
    Vec3 c = com->transform().localPosition();
    if (!comMoved_) comRestY_ = c.y;  // a second stunt on top of the first keeps the first's
    comMoved_ = true;
    c.y = 0.0f;
    com->transform().setLocalPosition(c);
  }
}

// The flip and the turn put the mass on the body's axis to spin it cleanly; once neither runs
// it goes back where the bike carries it, or the bike rides top-heavy for the rest of the level.
void pedalControls::restoreCentreOfMass() {
  if (!comMoved_ || flips_ > 0 || turns_ > 0) return;
  comMoved_ = false;
  if (GameObject* com = CoM.get()) {
    Vec3 c = com->transform().localPosition();
    c.y = comRestY_;
    com->transform().setLocalPosition(c);
  }
}

void pedalControls::play(const char* stunt) {
  if (RiderRig* rig = linkToRider.get()) rig->PlayStunt(stunt);
}

void pedalControls::force(const Vec3& f, bool relative) {
  if (Rigidbody* rb = cycleRB.get()) relative ? rb->AddRelativeForce(f) : rb->AddForce(f);
}

void pedalControls::torque(const Vec3& t, bool relative) {
  if (Rigidbody* rb = cycleRB.get()) relative ? rb->AddRelativeTorque(t) : rb->AddTorque(t);
}

Routine pedalControls::HoldRoutine() {
  stuntIsOn = true;
  co_await WaitForSeconds{0.5f};
  if (!inStunt) stuntIsOn = false;  // a running flip or turn keeps the flag
}

Routine pedalControls::BunnyHopRoutine() {
  play("bannyhope");
  force(kWorldUp * 40000.0f, false);
  co_await WaitForSeconds{0.1f};
  torque(crankRight() * -14000.0f, false);
  co_await WaitForSeconds{0.2f};
  torque(crankRight() * 20000.0f, false);
}

Routine pedalControls::BunnyShiftRightRoutine() {
  play("bannyhope");
  force(kWorldUp * 45000.0f, false);
  co_await WaitForSeconds{0.1f};
  torque(Vec3(1.0f, 0.0f, 0.0f) * -4000.0f, true);
  co_await WaitForSeconds{0.1f};
  torque(Vec3(0.0f, 1.0f, 0.0f) * 1000.0f, true);
  co_await WaitForSeconds{0.1f};
  force(Vec3(1.0f, 0.0f, 0.0f) * 24000.0f, true);
  co_await WaitForSeconds{0.2f};
  torque(Vec3(0.0f, 1.0f, 0.0f) * -3000.0f, true);
}

Routine pedalControls::BackFlipRoutine() {
  stuntForce = 0.0f;
  play("backflip360");
  stuntIsOn = true;
  inStunt = true;
  ++flips_;
  centreMassOnAxis();
  clearRoll();
  BicycleModel* bike = linkToBike.get();
  const float flight = bike ? bike->timeToLand() : 0.0f;
  const float top = std::clamp(2.0f * math::kPi / std::max(kFlipShare * flight, 0.01f), kMinFlipRate, kMaxFlipRate);
  // Real-time waits: the flip keeps its pace in slow motion. Nose-up is about the bike's left
  // (-right) axis.
  for (int i = 0; i < kBackFlipPulses; ++i) {
    Rigidbody* rb = cycleRB.get();
    const Vec3 nose = -crankRight();
    const float rate = rb ? glm::dot(rb->angularVelocity(), nose) : 0.0f;
    const float inertia = rb ? rb->inertiaTensor().x : 0.0f;
    stuntForce = spinUp(flipKeys(ControlHub.get()), rate, top, kFlipBuild, inertia);
    if (stuntForce > 0.0f) flipThrown_ = true;
    torque(nose * stuntForce, false);
    ++pulses_;
    co_await WaitForSecondsRealtime{0.05f};
  }
  co_await WaitForSecondsRealtime{0.5f};
  inStunt = false;
  stuntIsOn = false;
  --flips_;
  restoreCentreOfMass();
}

Routine pedalControls::TurnLeftRoutine() {
  stuntForce = 0.0f;
  play("rightflip180");
  stuntIsOn = true;
  inStunt = true;
  ++turns_;
  centreMassOnAxis();
  // About the bike's own up, so that a turn thrown in a flip twists the bike under the rider.
  for (int i = 0; i < kHalfTurnPulses; ++i) {
    Rigidbody* rb = cycleRB.get();
    const Vec3 up = rb ? rb->rotation() * kWorldUp : kWorldUp;
    const float rate = rb ? glm::dot(rb->angularVelocity(), up) : 0.0f;
    const float inertia = rb ? rb->inertiaTensor().y : 0.0f;
    stuntForce = spinUp(turnKeys(ControlHub.get()), rate, kTurnRate, kTurnBuild, inertia);
    if (stuntForce > 0.0f) turnThrown_ = true;
    torque(up * stuntForce, false);
    ++pulses_;
    co_await WaitForSeconds{0.01f};
  }
  co_await WaitForSeconds{0.5f};
  inStunt = false;
  stuntIsOn = false;
  --turns_;
  restoreCentreOfMass();
}

}  // namespace crank
