/*
 * Finds the rider by position in the hierarchy, not by name: up from the crank to its parent, then
 * down to the child at index 1. Reordering the children there changes what the helpers return. A
 * null crank or a missing step gives null, which the helpers pass on or ignore.
 */
#include "riding/RiderLookup.h"

#include "platform/bicycle/RiderRig.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"

namespace crank::rider_lookup {

GameObject* rider(GameObject* crank) {
  Transform* frame = crank ? crank->transform().parent() : nullptr;
  if (!frame || frame->childCount() < 2) return nullptr;
  return &frame->child(1).gameObject();
}

Animator* animator(GameObject* crank) {
  GameObject* r = rider(crank);
  return r ? r->GetComponent<Animator>() : nullptr;
}

RiderRig* rig(GameObject* crank) {
  GameObject* r = rider(crank);
  return r ? r->GetComponent<RiderRig>() : nullptr;
}

void clearPoseBool(GameObject* crank) {
  Animator* anim = animator(crank);
  if (!anim) return;
  if (anim->GetBool("upper"))
    anim->SetBool("upper", false);
  else if (anim->GetBool("sideBike"))
    anim->SetBool("sideBike", false);
}

void stop(Rigidbody* body) {
  if (!body) return;
  body->setVelocity(Vec3(0.0f));
  // Spin is cleared as well, or the body would keep turning on the spot.
  body->setAngularVelocity(Vec3(0.0f));
}

}  // namespace crank::rider_lookup
