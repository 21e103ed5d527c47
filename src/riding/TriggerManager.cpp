#include "riding/TriggerManager.h"

#include <cmath>

#include "camera/StuntRigOrbit.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

void TriggerManager::Start() {
  if (GameObject* cam = runtime().FindWithTag("MainCamera")) mainCamera = cam->GetComponent<Camera>();
  if (Animator* rig = stuntCamera.get()) rig->gameObject().SetActive(false);
}

void TriggerManager::OnTriggerEnter(GameObject& other) {
  if (other.compareTag("triggerExit") && !isFlip) StartStuntView();
}

void TriggerManager::Update() {
  // The track component sets its own slow motion (0.7) from the same volume, in the same
  // physics phase and in no fixed order. Writing ours here, after every trigger callback of
  // the frame, makes 0.4 the value that holds until the end routine returns to 1.
  if (slowMotionPending_) {
    slowMotionPending_ = false;
    Time::setTimeScale(kSlowMotion);
  }
  if (awaitingTakeOff_) watchTakeOff();
  if (stuntState)
    if (Animator* rig = stuntCamera.get()) rig->transform().setPosition(transform().position());
}

void TriggerManager::StartStuntView() {
  if (!stuntCamera.get()) return;  // nothing to show
  isFlip = true;
  awaitingTakeOff_ = true;
  sinceExit_ = 0.0f;
  plan_ = {};
  endRoutine_ = StartCoroutine(EndStuntView());
  slowMotionPending_ = true;
}

// The exit volume lies just past the lip, where the wheels may still touch: the flight, and
// with it the orbit, is judged once the bike is off the ground.
void TriggerManager::watchTakeOff() {
  sinceExit_ += Time::deltaTime();
  auto* model = gameObject().GetComponent<BicycleModel>();
  const bool airborne = !model || !model->isGrounded();
  if (!airborne) {
    if (sinceExit_ > kTakeOffWait) awaitingTakeOff_ = false;
    return;
  }
  awaitingTakeOff_ = false;
  plan_ = StuntViewPlan::forBike(gameObject());
  if (plan_.orbit) showOrbit();
}

void TriggerManager::showOrbit() {
  Animator* rig = stuntCamera.get();
  Camera* cam = mainCamera.get();
  if (!rig) return;
  // Turned the way the bike travels, level: a flip does not tilt the orbit.
  Vec3 way = transform().forward();
  if (auto* model = gameObject().GetComponent<BicycleModel>())
    if (const Rigidbody* body = model->body()) way = body->velocity();
  way.y = 0.0f;
  if (glm::length(way) > 1e-3f) rig->transform().setRotation(math::lookRotation(glm::normalize(way)));
  rig->gameObject().SetActive(true);
  stuntState = true;
  rig->Play(Random::Range(0, 2) == 1 ? "RotateRight" : "RotateLeft");
  if (cam) {
    if (auto* orbit = rig->gameObject().GetComponent<StuntRigOrbit>())
      orbit->begin(plan_.orbitSeconds, transform(), cam->transform());
    cam->setEnabled(false);
  }
}

Routine TriggerManager::EndStuntView() {
  co_await WaitForSecondsRealtime{kBlockSeconds};
  isFlip = false;
  co_await WaitForSecondsRealtime{kViewSeconds};
  endRoutine_ = 0;
  EndView();
}

void TriggerManager::EndView() {
  if (endRoutine_) StopCoroutine(endRoutine_);
  endRoutine_ = 0;
  isFlip = false;
  slowMotionPending_ = false;
  awaitingTakeOff_ = false;
  const bool wasShowing = stuntState;
  stuntState = false;
  Animator* rig = stuntCamera.get();
  Camera* cam = mainCamera.get();
  if (wasShowing) {
    if (rig && cam) rig->transform().setPosition(cam->transform().position());
    if (cam) cam->setEnabled(true);
    if (rig) rig->gameObject().SetActive(false);
  }
  // A pause or a result panel that froze the game meanwhile keeps it frozen; its own resume
  // sets the time scale again.
  if (Time::timeScale() > 0.0f) Time::setTimeScale(1.0f);
}

}  // namespace crank
