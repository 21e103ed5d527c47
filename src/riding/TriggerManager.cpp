#include "riding/TriggerManager.h"

#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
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
  if (stuntState)
    if (Animator* rig = stuntCamera.get()) rig->transform().setPosition(transform().position());
}

void TriggerManager::StartStuntView() {
  Animator* rig = stuntCamera.get();
  if (!rig) return;  // nothing to show
  if (Camera* cam = mainCamera.get()) cam->setEnabled(false);
  rig->transform().setRotation(math::lookRotation(transform().forward()));
  rig->gameObject().SetActive(true);
  stuntState = true;
  isFlip = true;
  rig->Play(Random::Range(0, 2) == 1 ? "RotateRight" : "RotateLeft");
  endRoutine_ = StartCoroutine(EndStuntView());
  slowMotionPending_ = true;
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
  stuntState = false;
  Animator* rig = stuntCamera.get();
  Camera* cam = mainCamera.get();
  if (rig && cam) rig->transform().setPosition(cam->transform().position());
  if (cam) cam->setEnabled(true);
  if (rig) rig->gameObject().SetActive(false);
  // A pause or a result panel that froze the game meanwhile keeps it frozen; its own resume
  // sets the time scale again.
  if (Time::timeScale() > 0.0f) Time::setTimeScale(1.0f);
}

}  // namespace crank
