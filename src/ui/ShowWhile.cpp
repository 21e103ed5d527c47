/*
 * Calls SetActive only when the condition's answer differs from the target's own state.
 */
#include "ui/ShowWhile.h"

#include "platform/engine/GameObject.h"

namespace crank {

void ShowWhile::apply() {
  GameObject* t = target.get();
  if (!t || !condition) return;
  const bool on = condition();
  if (t->activeSelf() != on) t->SetActive(on);
}

}  // namespace crank
