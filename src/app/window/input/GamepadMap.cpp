/*
 * Stateless translation of SDL controller values into riding axes, key names and menu intents.
 * Every stick and trigger value passes through the same dead-zone function first, so later
 * thresholds apply to the stretched value and not to the raw one.
 */
#include "app/window/input/GamepadMap.h"

#include <algorithm>
#include <cmath>

#include "platform/touch/KeyNames.h"

namespace crank::app {

// SDL's range is lopsided, so -32768 lands just past -1 and is clamped. Subtracting the dead zone
// before stretching makes the output grow from 0 at its edge instead of jumping to 0.2: a
// deflection of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and copysign puts the direction back.
float GamepadMap::stick(int raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::fabs(v) < kDeadZone) return 0.0f;
  return std::copysign((std::fabs(v) - kDeadZone) / (1.0f - kDeadZone), v);
}

GamepadAxes GamepadMap::ridingAxes(int leftX, int leftY, int leftTrigger, int rightTrigger) {
  GamepadAxes a;
  a.horizontal = stick(leftX);
  // SDL's stick Y grows downwards; pushing up pedals.
  const float triggers = std::max(0.0f, stick(rightTrigger)) - std::max(0.0f, stick(leftTrigger));
  // Stick fully up plus the right trigger sums to 2 and is clamped to 1; stick up against a full
  // left trigger cancels to 0.
  a.vertical = std::clamp(-stick(leftY) + triggers, -1.0f, 1.0f);
  return a;
}

// A null result tells the caller to send no key. The d-pad returns the same four letters as the
// right stick's shift functions.
const char* GamepadMap::keyOf(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return keys::kSpace;       // bunny hop
    case SDL_CONTROLLER_BUTTON_B: return "N";                // back flip
    case SDL_CONTROLLER_BUTTON_X: return "M";                // half turn
    case SDL_CONTROLLER_BUTTON_Y: return "B";                // sideways hop
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "2";     // wheelie
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "X";    // rear brake
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return keys::kSlash;  // hold the stunt
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "C";       // reverse
    case SDL_CONTROLLER_BUTTON_BACK: return "R";             // restart
    case SDL_CONTROLLER_BUTTON_START: return keys::kEscape;  // pause / back
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "F";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "V";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Q";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "E";
    default: return nullptr;
  }
}

std::optional<NavIntent> GamepadMap::intentOf(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavIntent::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavIntent::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavIntent::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavIntent::Right;
    case SDL_CONTROLLER_BUTTON_A: return NavIntent::Accept;
    case SDL_CONTROLLER_BUTTON_B: return NavIntent::Back;
    case SDL_CONTROLLER_BUTTON_START: return NavIntent::Pause;
    default: return std::nullopt;
  }
}

// The 0.5 threshold is met at a raw deflection of 0.6, about 19660, because of the dead zone. Up
// is negative in SDL, hence "F" for negative values.
const char* GamepadMap::shiftKeyY(int rightY) {
  const float v = stick(rightY);
  return v < -0.5f ? "F" : v > 0.5f ? "V" : nullptr;
}

const char* GamepadMap::shiftKeyX(int rightX) {
  const float v = stick(rightX);
  return v < -0.5f ? "Q" : v > 0.5f ? "E" : nullptr;
}

}  // namespace crank::app
