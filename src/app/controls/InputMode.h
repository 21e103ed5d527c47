#pragma once
// Which kind of device the player used last, so the window shows what suits it: after a key
// or a controller the riding touch buttons hide, the menus show their focus and a key-hint
// strip can be toggled with H; the first press of the mouse or a finger brings the buttons
// back. Until the mouse or a finger is first used the menus show their focus too, so a
// player who starts on the keys sees what Enter would press.

#include <vector>

#include "app/controls/CanvasLayout.h"

namespace crank::app {

class InputMode {
 public:
  enum class Device { Pointer, Keyboard, Controller };

  void used(Device d) {
    last_ = d;
    pointed_ = pointed_ || d == Device::Pointer;
  }
  Device last() const { return last_; }
  bool keysInCharge() const { return last_ != Device::Pointer; }
  bool focusShown() const { return keysInCharge() || !pointed_; }
  void toggleHints() { hints_ = !hints_; }
  bool hintsWanted() const { return hints_; }

  // The widgets to draw and to point at: the touch controls left out while keys are in charge.
  std::vector<WidgetItem> shown(std::vector<WidgetItem> items) const;
  static bool partOfTouchControls(const WidgetItem& item);

 private:
  Device last_ = Device::Pointer;
  bool hints_ = true;
  bool pointed_ = false;  // the mouse or a finger has been used
};

}  // namespace crank::app
