#include "camera/StuntCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

// Taken when the rig wakes as well as at start: a rig hidden until its first stunt is shown
// and handed the bike in the same call, before its start has run.
void StuntCamera::Awake() { stuntAnimator = gameObject().GetComponent<Animator>(); }
void StuntCamera::Start() { stuntAnimator = gameObject().GetComponent<Animator>(); }

void StuntCamera::Update() {
  if (GameObject* t = m_Target.get()) transform().setPosition(t->transform().position());
}

void StuntCamera::ManagerStunt(Transform* target) {
  Camera* cam = mainCam.get();
  if (!stuntAnimator || !cam || !target) return;
  m_Target = &target->gameObject();
  cam->setEnabled(false);
  if (Random::Range(1, 3) == 1)
    RotateLeft();
  else
    RotateRight();
}

void StuntCamera::RotateLeft() {
  if (Animator* a = stuntAnimator.get()) a->Play("RotateLeft");
}

void StuntCamera::RotateRight() {
  if (Animator* a = stuntAnimator.get()) a->Play("RotateRight");
}

void StuntCamera::ResetStunt() {
  if (Camera* cam = mainCam.get()) cam->setEnabled(true);
  gameObject().SetActive(false);
}

}  // namespace crank
