/*
 * Translates between SDL keycodes and the game's key names, and from keycodes to menu intents by
 * way of those names. Letters and digits are computed from their position in a range; other keys
 * come from one table searched in both directions.
 */
#include "app/window/input/KeyboardMap.h"

#include <utility>

#include "app/controls/KeyboardInput.h"
#include "platform/touch/KeyNames.h"

namespace crank::app {
namespace {

// Order matters where a name appears twice: keycodeOf takes the first match, so the main slash and
// return keys must stay ahead of their keypad twins.
const std::pair<SDL_Keycode, const char*> kNamed[] = {
    {SDLK_SPACE, keys::kSpace},         {SDLK_SLASH, keys::kSlash},
    {SDLK_ESCAPE, keys::kEscape},       {SDLK_RETURN, keys::kReturn},
    {SDLK_TAB, keys::kTab},             {SDLK_BACKSPACE, keys::kBackspace},
    {SDLK_LSHIFT, keys::kLeftShift},    {SDLK_RSHIFT, keys::kRightShift},
    {SDLK_LCTRL, keys::kLeftControl},   {SDLK_RCTRL, keys::kRightControl},
    {SDLK_UP, keys::kUpArrow},          {SDLK_DOWN, keys::kDownArrow},
    {SDLK_LEFT, keys::kLeftArrow},      {SDLK_RIGHT, keys::kRightArrow},
    {SDLK_KP_DIVIDE, keys::kSlash},     {SDLK_KP_ENTER, keys::kReturn},
    {SDLK_F1, "F1"},   {SDLK_F2, "F2"},   {SDLK_F3, "F3"},   {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},   {SDLK_F6, "F6"},   {SDLK_F7, "F7"},   {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},   {SDLK_F10, "F10"}, {SDLK_F11, "F11"}, {SDLK_F12, "F12"},
};

}  // namespace

std::string KeyboardMap::nameOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  // SDL numbers keypad 0 after keypad 9, so it cannot join this range and is handled on its own
  // below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
  if (key == SDLK_KP_0) return "0";
  for (auto& [code, name] : kNamed)
    if (code == key) return name;
  return {};
}

std::optional<NavIntent> KeyboardMap::intentOf(SDL_Keycode key, Uint16 modifiers) {
  // The back key has no name in the table, so it has to be caught before the lookup by name.
  if (key == SDLK_AC_BACK) return NavIntent::Back;
  return KeyboardInput::intentOf(nameOf(key), (modifiers & KMOD_SHIFT) != 0);
}

// Not an exact inverse of nameOf: keypad 5 is named "5", but "5" leads back to the main row's key.
// The length checks keep longer names such as "F1" out of the letter range.
SDL_Keycode KeyboardMap::keycodeOf(const std::string& name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return SDLK_a + (name[0] - 'A');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
  for (auto& [code, n] : kNamed)
    if (name == n) return code;
  return SDLK_UNKNOWN;
}

}  // namespace crank::app
