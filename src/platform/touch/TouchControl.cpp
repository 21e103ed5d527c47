#include "platform/touch/TouchControl.h"

namespace crank {

std::string TouchControl::sourceName() const {
  return "touch:" + std::to_string(gameObject().id());
}

void TouchControl::setHeld(bool pointerOn) {
  const bool want = pointerOn && canInteract();
  if (want == held_) return;
  if (!want) return release();
  held_ = true;
  engage();
  onPointerDown.Invoke();
}

void TouchControl::release() {
  if (!held_) return;
  held_ = false;
  disengage();
  onPointerUp.Invoke();
}

// A panel locked while the finger stays down lets the control go.
void TouchControl::Update() {
  if (held_ && !canInteract()) release();
}

void TouchControl::OnDisable() { release(); }
void TouchControl::OnDestroy() { release(); }

}  // namespace crank
