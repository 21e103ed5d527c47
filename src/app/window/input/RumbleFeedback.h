#pragma once
// Shakes the game controllers when the player's bike crashes or lands hard.

#include "platform/input/RumbleCues.h"

namespace crank {
class Runtime;
}

namespace crank::app {

class GamepadInput;

class RumbleFeedback {
 public:
  // Once a frame, after the game stepped.
  void update(Runtime& rt, GamepadInput& pads);
  static BikeFeel feelOf(Runtime& rt);

 private:
  RumbleCues cues_;
};

}  // namespace crank::app
