#pragma once
// A key as the player presses it, by name: the menus, a dialog, a ride's pause and a tip's OK
// take it first (MenuNavigation); otherwise it goes to the game as a held key, and the arrows
// and WASD pedal, brake and steer. The window sends its real keys here and the script driver
// its key lines, so both do the same.

#include <functional>
#include <string>
#include <vector>

#include "app/controls/CanvasLayout.h"
#include "app/controls/KeyboardInput.h"
#include "app/controls/MenuNavigation.h"

namespace crank {
class Runtime;
}

namespace crank::app {

class KeyboardControls {
 public:
  explicit KeyboardControls(Runtime& rt);

  // One key event on the widgets on screen (laid out on a canvas of that size); a repeat is a
  // held key's auto-repeat. True when the menus took it: the items are then collected again,
  // since a press may open or close a panel.
  bool key(const std::string& name, bool down, bool shift, bool repeat,
           std::vector<WidgetItem>& items, Vec2 canvas = {kCanvasWidth, kCanvasHeight});
  // The same, on the widgets as they stand now (the script driver's keys).
  void key(const std::string& name, bool down);

  // Told of each of the script driver's keys: the window puts the keyboard in charge, as a
  // real key does (the touch buttons hide).
  std::function<void()> onScriptKey;

  MenuNavigation& navigation() { return nav_; }
  KeyboardInput& keyboard() { return keyboard_; }

 private:
  Runtime& rt_;
  MenuNavigation nav_;
  KeyboardInput keyboard_;
};

}  // namespace crank::app
