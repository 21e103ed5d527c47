#pragma once
// A game controller in the game's terms: the left stick steers and pedals, the right
// trigger pedals and the left one brakes, the right stick and the d-pad shift the rider's
// weight, and the buttons are the stunt and utility keys.

#include <optional>

#include <SDL.h>

#include "app/controls/MenuNavigation.h"

namespace crank::app {

struct GamepadAxes {
  float vertical = 0, horizontal = 0;
};

class GamepadMap {
 public:
  static constexpr float kDeadZone = 0.2f;
  // Raw SDL axis values (-32768..32767; triggers 0..32767) to the two riding axes.
  static GamepadAxes ridingAxes(int leftX, int leftY, int leftTrigger, int rightTrigger);
  // A stick value with the dead zone cut out and the rest stretched back to -1..1.
  static float stick(int raw);
  // Key name a button holds, or null.
  static const char* keyOf(SDL_GameControllerButton button);
  // What a button does in menus and dialogs: the d-pad moves the focus, A presses, B goes
  // back, Start pauses (also while riding).
  static std::optional<NavIntent> intentOf(SDL_GameControllerButton button);
  // Weight-shift keys from the right stick: {forward/back key or null, left/right key or null}.
  static const char* shiftKeyY(int rightY);
  static const char* shiftKeyX(int rightX);
};

}  // namespace crank::app
