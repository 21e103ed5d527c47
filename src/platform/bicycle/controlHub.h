#pragma once
// The rider-control record: everything the rider wants the bike to do. The game's input bridge
// writes it every frame; the bike model reads it every physics step and clears it on a
// restart; the rider rig reads it every frame. All fields start at 0 or false.

#include "platform/engine/Component.h"

namespace crank {

class controlHub : public Component {
 public:
  float Vertical = 0.0f;             // pedal (> 0) and brake (< 0) axis, -1..1
  float Horizontal = 0.0f;           // steering, -1..1; also leans the rider
  float VerticalMassShift = 0.0f;    // rider's weight forward (> 0) or back, -1..1
  float HorizontalMassShift = 0.0f;  // rider's weight to the right (> 0) or left, -1..1
  bool rearBrakeOn = false;
  bool restartBike = false;
  bool fullRestartBike = false;
  bool reverse = false;  // the reverse switch's picture state; the bike ignores it

  void clear() {
    Vertical = Horizontal = VerticalMassShift = HorizontalMassShift = 0.0f;
    rearBrakeOn = restartBike = fullRestartBike = reverse = false;
  }
};

}  // namespace crank
