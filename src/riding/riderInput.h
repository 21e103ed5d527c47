#pragma once
// The input bridge: every frame it copies the touch controls (axes "Vertical" and
// "Horizontal", keys F, V, E, Q, X, R, RightShift and C) into the rider-control record on
// "gameScenario", which the bike model reads every physics step.
//
// Until the countdown makes the touch controls usable (their canvas group interactable), no
// device drives the bike: keyboard, controller and scripts write the same keys and axes, so
// the record stays at rest. R asks for one restart per press, however long it is held.

#include <string>

#include "platform/bicycle/controlHub.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class riderInput : public Component {
 public:
  // Pedalling pulls the axis down by this factor; braking passes through unscaled.
  static constexpr float kPedalScale = 1.112f;
  static constexpr float kMassShiftStep = 0.1f;  // per frame while a shift key is held

  // Scene configuration: the reverse button's two pictures and the button itself, which
  // carries the touch kit's sprite animator.
  std::string reverseOn;
  std::string reverseOff;
  ObjectRef reverseBtn;
  ObjectRef controlsCanvas;  // the touch controls' canvas; none: never locked

  bool controlsLocked() const;

  void Start() override;
  void Update() override;

  controlHub* record() const { return hub.get(); }

 private:
  void applyBrake();
  void toggleReverse();

  ObjectRef hubObject;
  bool restartHeld_ = false;
  ComponentRef<controlHub> hub;
};

}  // namespace crank
