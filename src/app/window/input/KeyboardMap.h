#pragma once
// Keyboard keys by the names the game reads: letters and digits as their upper-case
// character, the rest spelled out (see platform/touch/KeyNames.h). Arrows and WASD also
// drive the two riding axes.

#include <optional>
#include <string>

#include <SDL.h>

#include "app/controls/MenuNavigation.h"

namespace crank::app {

class KeyboardMap {
 public:
  // Empty for keys the game has no name for.
  static std::string nameOf(SDL_Keycode key);
  // The key that carries a name (SDLK_UNKNOWN if none): lets tests press keys by name.
  static SDL_Keycode keycodeOf(const std::string& name);
  // What a key does in menus and dialogs (see KeyboardInput::intentOf; a phone's back key
  // goes back).
  static std::optional<NavIntent> intentOf(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
};

}  // namespace crank::app
