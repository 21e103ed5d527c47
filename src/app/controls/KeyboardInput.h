#pragma once
// The keyboard as one input source, by key names (see platform/touch/KeyNames.h): named keys
// while held, and the riding axes from the arrows and WASD (up/W pedal +1, down/S brake -1,
// right/D +1, left/A -1). Also what a key does in menus and dialogs.

#include <optional>
#include <set>
#include <string>

#include "app/controls/MenuNavigation.h"

namespace crank {
class TouchInput;
}

namespace crank::app {

class KeyboardInput {
 public:
  static constexpr const char* kSource = "keyboard";
  explicit KeyboardInput(TouchInput& input) : input_(input) {}

  void key(const std::string& name, bool down);
  void releaseAll();  // the window lost the keyboard
  bool held(const std::string& name) const { return held_.count(name) > 0; }

  // What a key does in menus and dialogs: arrows move the focus, Tab and Shift+Tab step it
  // through the controls in order, Enter and Space press, Escape goes back, P pauses.
  static std::optional<NavIntent> intentOf(const std::string& name, bool shift = false);

 private:
  void writeAxes();
  TouchInput& input_;
  std::set<std::string> held_;
};

}  // namespace crank::app
