/*
 * Turns the stunt camera rig a little each frame while a rotate state is set, then ends the view
 * through StuntCamera::ResetStunt.
 */
#include "riding/StuntRigOrbit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "riding/StuntCamera.h"

namespace crank {

// The same rig is shown again for later stunts, so each showing needs a fresh clock.
void StuntRigOrbit::OnEnable() {
  shownFor_ = 0.0f;
  ended_ = false;
}

void StuntRigOrbit::Update() {
  auto* anim = gameObject().GetComponent<Animator>();
  if (!anim) return;
  const float sign = anim->currentState == "RotateLeft" ? 1.0f : anim->currentState == "RotateRight" ? -1.0f : 0.0f;
  if (sign == 0.0f) return;
  // At normal speed one showing turns 70 * 4.5 = 315 degrees.
  transform().rotate(Vec3(0.0f, sign * degreesPerSecond * Time::deltaTime(), 0.0f), true);
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ < length || ended_) return;
  ended_ = true;
  if (auto* stunt = gameObject().GetComponent<StuntCamera>()) stunt->ResetStunt();
}

}  // namespace crank
