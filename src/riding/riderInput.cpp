#include "riding/riderInput.h"

#include <algorithm>

#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchSpriteAnimator.h"
#include "platform/widgets/Widgets.h"

namespace crank {

void riderInput::Start() {
  GameObject* o = runtime().Find("gameScenario");
  hubObject = o;
  hub = o ? o->GetComponent<controlHub>() : nullptr;
}

bool riderInput::controlsLocked() const {
  GameObject* canvas = controlsCanvas.get();
  const CanvasGroup* group = canvas ? canvas->GetComponent<CanvasGroup>() : nullptr;
  return group && !group->interactable;
}

void riderInput::Update() {
  controlHub* h = hub.get();
  if (!h) return;  // no record in the scene: the bike gets no input
  if (controlsLocked()) {
    restartHeld_ = Input::GetKey("R");
    // Before GO: the bike stands still whatever is held. A crashed bike's own restart
    // request stays for the bike to take.
    const bool restart = h->restartBike;
    h->clear();
    h->restartBike = restart;
    return;
  }

  // Key 2 (the manual) leaves the pedals alone: a manual is ridden at the rider's own pace.
  const float axis = Input::GetAxis(keys::kVertical);
  h->Vertical = axis / kPedalScale;
  if (axis < 0.0f) h->Vertical *= kPedalScale;  // braking passes through unscaled
  h->Horizontal = Input::GetAxis(keys::kHorizontal);

  const bool f = Input::GetKey("F"), v = Input::GetKey("V");
  if (f) h->VerticalMassShift = std::min(h->VerticalMassShift + kMassShiftStep, 1.0f);
  if (v) h->VerticalMassShift = std::max(h->VerticalMassShift - kMassShiftStep, -1.0f);
  if (!f && !v) h->VerticalMassShift = 0.0f;

  const bool e = Input::GetKey("E"), q = Input::GetKey("Q");
  if (e) h->HorizontalMassShift = std::min(h->HorizontalMassShift + kMassShiftStep, 1.0f);
  if (q) h->HorizontalMassShift = std::max(h->HorizontalMassShift - kMassShiftStep, -1.0f);
  if (!e && !q) h->HorizontalMassShift = 0.0f;

  applyBrake();

  // One restart per press: the request stays in the record until the bike takes it (and
  // clears it), so holding R does not restart the bike at every physics step, and a press on a
  // frame without a physics step is not lost.
  // The press is told by the held state against the last frame's, not by the key's down edge:
  // a key pressed by a component updated after this one has lost its edge by the next frame.
  const bool r = Input::GetKey("R");
  const bool pressed = r && !restartHeld_;
  restartHeld_ = r;
  if (pressed) {
    h->restartBike = true;
    h->fullRestartBike = Input::GetKey(keys::kRightShift);
  } else if (!h->restartBike) {
    h->fullRestartBike = false;
  }

  if (Input::GetKeyDown("C")) toggleReverse();
}

void riderInput::applyBrake() {
  controlHub* h = hub.get();
  if (!Input::GetKey("X")) {
    h->rearBrakeOn = false;
    return;
  }
  // Holding the brake with no throttle switches reverse on from the second frame. The
  // throttle test reads the record on this object (the same one in a normal scene).
  controlHub* own = gameObject().GetComponent<controlHub>();
  if (h->rearBrakeOn && own && own->Vertical == 0.0f)
    own->reverse = true;
  else
    h->rearBrakeOn = true;
}

void riderInput::toggleReverse() {
  controlHub* h = hub.get();
  h->reverse = !h->reverse;
  GameObject* btn = reverseBtn.get();
  if (!btn) return;
  if (auto* pictures = btn->GetComponent<TouchSpriteAnimator>()) {
    const std::string& sprite = h->reverse ? reverseOn : reverseOff;
    pictures->setSprites(sprite, sprite);
  }
}

}  // namespace crank
