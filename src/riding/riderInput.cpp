#include "riding/riderInput.h"

#include <algorithm>

#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchSpriteAnimator.h"

namespace crank {

void riderInput::Start() {
  GameObject* o = runtime().Find("gameScenario");
  hubObject = o;
  hub = o ? o->GetComponent<controlHub>() : nullptr;
}

void riderInput::Update() {
  controlHub* h = hub.get();
  if (!h) return;  // no record in the scene: the bike gets no input

  const bool fullPedal = Input::GetKey("2");
  if (!fullPedal) {
    const float axis = Input::GetAxis(keys::kVertical);
    h->Vertical = axis / kPedalScale;
    if (axis < 0.0f) h->Vertical *= kPedalScale;  // braking passes through unscaled
  }
  h->Horizontal = Input::GetAxis(keys::kHorizontal);
  if (fullPedal) h->Vertical = 1.0f;

  const bool f = Input::GetKey("F"), v = Input::GetKey("V");
  if (f) h->VerticalMassShift = std::min(h->VerticalMassShift + kMassShiftStep, 1.0f);
  if (v) h->VerticalMassShift = std::max(h->VerticalMassShift - kMassShiftStep, -1.0f);
  if (!f && !v) h->VerticalMassShift = 0.0f;

  const bool e = Input::GetKey("E"), q = Input::GetKey("Q");
  if (e) h->HorizontalMassShift = std::min(h->HorizontalMassShift + kMassShiftStep, 1.0f);
  if (q) h->HorizontalMassShift = std::max(h->HorizontalMassShift - kMassShiftStep, -1.0f);
  if (!e && !q) h->HorizontalMassShift = 0.0f;

  applyBrake();

  h->restartBike = Input::GetKey("R");
  h->fullRestartBike = Input::GetKey(keys::kRightShift);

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
