/*
 * Copies Speed into the animator once, in Start, so a later change to Speed does not reach the
 * animator.
 */
#include "ui/AnimationSpeed.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"

namespace crank {

void AnimationSpeed::Start() {
  if (auto* animator = gameObject().GetComponent<Animator>())
    animator->speed = Speed;
  else
    Log::warning("AnimationSpeed on '" + gameObject().name() + "' has no animator to set");
}

}  // namespace crank
