#include "riding/pedalControls.h"

#include <cmath>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/RiderRig.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/touch/KeyNames.h"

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
  // pedalling suspended and crashes ignored for good.
  if (inStunt) inStunt = stuntIsOn = false;
}

// ---- pedalling ---------------------------------------------------------------------------

void pedalControls::FixedUpdate() {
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
  if (Input::GetKeyDown(keys::kSpace)) StuntBunnyHope();
  if (Input::GetKeyDown("N")) StuntBackFlip360();
  if (Input::GetKeyDown("M")) StuntTurnLeft180();
  if (Input::GetKeyDown("B")) StuntBunnyShiftRight();
  if (Input::GetKeyDown(keys::kSlash)) StuntHoldForOneSecond();
  if (Input::GetKeyDown("2")) StuntManual();
}

// ---- stunts -------------------------------------------------------------------------------

void pedalControls::StuntHoldForOneSecond() { StartCoroutine(HoldRoutine()); }
void pedalControls::StuntBunnyHope() { StartCoroutine(BunnyHopRoutine()); }
void pedalControls::StuntBunnyShiftRight() { StartCoroutine(BunnyShiftRightRoutine()); }
void pedalControls::StuntBackFlip360() { StartCoroutine(BackFlipRoutine()); }
void pedalControls::StuntTurnLeft180() { StartCoroutine(TurnLeftRoutine()); }
void pedalControls::BackFlip() { StuntBackFlip360(); }

void pedalControls::StuntManual() {
  if (RiderRig* rig = linkToRider.get()) rig->PlayStunt("manual");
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
    c.y = 0.0f;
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
  centreMassOnAxis();
  clearRoll();
  // Real-time waits: the flip keeps its pace in slow motion.
  for (int i = 0; i < kBackFlipPulses; ++i) {
    stuntForce = 1500.0f;
    torque(crankRight() * stuntForce, false);
    co_await WaitForSecondsRealtime{0.05f};
  }
  co_await WaitForSecondsRealtime{0.5f};
  inStunt = false;
  stuntIsOn = false;
}

Routine pedalControls::TurnLeftRoutine() {
  stuntForce = 0.0f;
  play("rightflip180");
  stuntIsOn = true;
  inStunt = true;
  centreMassOnAxis();
  for (int i = 0; i < kHalfTurnPulses; ++i) {
    stuntForce = 500.0f;
    torque(kWorldUp * stuntForce, false);
    co_await WaitForSeconds{0.01f};
  }
  co_await WaitForSeconds{0.5f};
  inStunt = false;
  stuntIsOn = false;
}

}  // namespace crank
