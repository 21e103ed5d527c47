#pragma once
// What the follow camera knows of the component that switches to the stunt view at a ramp
// exit (the bike's TriggerManager): that one is in the scene, and how long its view lasts.
// The switcher lives with the riding code above the camera; the camera only looks for this.

#include "platform/engine/Component.h"

namespace crank {

class StuntViewSwitch : public Component {
 public:
  static constexpr float kSlowMotion = 0.4f;
  static constexpr float kBlockSeconds = 0.5f;  // real time before another view may start
  static constexpr float kViewSeconds = 4.0f;   // real time after the block
  // The whole stunt view in real time; the track uses the same span to end its own slow
  // motion when no switcher is in the scene.
  static constexpr float kStuntViewSeconds = kBlockSeconds + kViewSeconds;
  // Game seconds after the exit within which the bike must have left the ground for an orbit.
  static constexpr float kTakeOffWait = 0.5f;
};

}  // namespace crank
