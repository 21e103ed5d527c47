#pragma once
// An on-screen steering wheel: a finger (or the mouse) held on it and dragged round its centre
// turns it, and the turn steers: a quarter turn either way is full lock. Let go and it
// springs back to straight.

#include <string>

#include "platform/engine/Math.h"
#include "platform/touch/TouchControl.h"

namespace crank {

class TouchSteeringWheel : public TouchControl {
 public:
  std::string axis = "Horizontal";
  float fullLockDegrees = 90.0f;

  // Where the pointer is on the wheel: -1..1 across its box, x to the right, y downwards.
  void dragTo(Vec2 local) override;
  bool holdsPointer() const override { return true; }
  float turnDegrees() const { return turn_; }  // clockwise positive, for drawing

 protected:
  void engage() override {}
  void disengage() override;

 private:
  float turn_ = 0.0f;
};

}  // namespace crank
