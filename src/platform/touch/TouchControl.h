#pragma once
// An on-screen control of the touch-controls kit: a widget that is held while a finger or
// the mouse is down on it. The window decides "a pointer is on it" every frame; the control
// turns that into input only while it can interact (its canvas group may lock it, as the
// start countdown does), and lets go when it is disabled or destroyed.

#include <string>

#include "platform/engine/Math.h"
#include "platform/widgets/Widgets.h"

namespace crank {

class TouchControl : public Selectable {
 public:
  UiEvent<> onPointerDown;  // scene wiring for press and release (stunt on / stunt off)
  UiEvent<> onPointerUp;

  bool isHeld() const { return held_; }
  // Called by the window every frame with "a pointer is down on this control".
  void setHeld(bool pointerOn);
  // Where that pointer is, -1..1 across the control's box (x right, y down); after setHeld.
  virtual void dragTo(Vec2 local) { (void)local; }
  // Keeps the pointer that went down on it until it lifts, even off the control (a wheel).
  virtual bool holdsPointer() const { return false; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Source name under which this control writes to TouchInput.
  std::string sourceName() const;
  virtual void engage() = 0;
  virtual void disengage() = 0;

 private:
  void release();
  bool held_ = false;
};

}  // namespace crank
