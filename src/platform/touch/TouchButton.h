#pragma once
// An on-screen key: holds its key names in the input while pressed ("X" for the rear
// brake; "R" and "RightShift" together for a full restart).

#include <string>
#include <vector>

#include "platform/touch/TouchControl.h"

namespace crank {

class TouchButton : public TouchControl {
 public:
  std::vector<std::string> keys;

 protected:
  void engage() override;
  void disengage() override;
};

}  // namespace crank
