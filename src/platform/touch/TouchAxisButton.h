#pragma once
// An on-screen axis: drives a named axis to a value while pressed (pedal "Vertical" +1,
// brake "Vertical" -1, left "Horizontal" -1, right "Horizontal" +1).

#include <string>

#include "platform/touch/TouchControl.h"

namespace crank {

class TouchAxisButton : public TouchControl {
 public:
  std::string axis;
  float value = 1.0f;

 protected:
  void engage() override;
  void disengage() override;
};

}  // namespace crank
