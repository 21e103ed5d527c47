/*
 * Keeps the set of named keys now down, passes each change to TouchInput and derives both riding
 * axes again from the whole set.
 */
#include "app/window/input/KeyboardInput.h"

#include "app/window/input/KeyboardMap.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {

void KeyboardInput::key(SDL_Keycode code, bool down) {
  const std::string name = KeyboardMap::nameOf(code);
  if (name.empty()) return;
  if (down)
    held_.insert(name);
  else
    held_.erase(name);
  input_.setKey(kSource, name, down);
  writeAxes();
}

// The set must be emptied too, or the next key event would rebuild the axes from keys that were
// already let go.
void KeyboardInput::releaseAll() {
  held_.clear();
  input_.releaseSource(kSource);
}

void KeyboardInput::writeAxes() {
  // Two keys for one direction still count as 1, and opposite directions cancel to 0.
  auto h = [&](const char* a, const char* b) { return held(a) || held(b) ? 1.0f : 0.0f; };
  input_.setAxis(kSource, keys::kVertical, h(keys::kUpArrow, "W") - h(keys::kDownArrow, "S"));
  input_.setAxis(kSource, keys::kHorizontal, h(keys::kRightArrow, "D") - h(keys::kLeftArrow, "A"));
}

}  // namespace crank::app
