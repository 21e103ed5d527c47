/*
 * Keeps the set of held keys and reports each change to TouchInput under one source name, both as
 * a named key and as the two riding axes.
 */
#include "app/controls/KeyboardInput.h"

#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {

void KeyboardInput::key(const std::string& name, bool down) {
  if (name.empty()) return;
  if (down)
    held_.insert(name);
  else
    held_.erase(name);
  input_.setKey(kSource, name, down);
  // The axes are worked out from held_, so this must follow the update of the set.
  writeAxes();
}

void KeyboardInput::releaseAll() {
  held_.clear();
  input_.releaseSource(kSource);
}

void KeyboardInput::writeAxes() {
  // Two keys for the same direction count once and opposite ones cancel: W with the up arrow gives
  // 1, W with S gives 0.
  auto h = [&](const char* a, const char* b) { return held(a) || held(b) ? 1.0f : 0.0f; };
  input_.setAxis(kSource, keys::kVertical, h(keys::kUpArrow, "W") - h(keys::kDownArrow, "S"));
  input_.setAxis(kSource, keys::kHorizontal, h(keys::kRightArrow, "D") - h(keys::kLeftArrow, "A"));
}

std::optional<NavIntent> KeyboardInput::intentOf(const std::string& name, bool shift) {
  if (name == keys::kTab) return shift ? NavIntent::Previous : NavIntent::Next;
  if (name == keys::kUpArrow) return NavIntent::Up;
  if (name == keys::kDownArrow) return NavIntent::Down;
  if (name == keys::kLeftArrow) return NavIntent::Left;
  if (name == keys::kRightArrow) return NavIntent::Right;
  if (name == keys::kReturn || name == keys::kSpace) return NavIntent::Accept;
  if (name == keys::kEscape) return NavIntent::Back;
  if (name == "P") return NavIntent::Pause;
  return std::nullopt;
}

}  // namespace crank::app
