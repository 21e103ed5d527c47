#pragma once
// The keyboard as one input source: named keys while held, and the riding axes from the
// arrows and WASD (up/W pedal +1, down/S brake -1, right/D +1, left/A -1).

#include <set>
#include <string>

#include <SDL.h>

namespace crank {
class TouchInput;
}

namespace crank::app {

class KeyboardInput {
 public:
  static constexpr const char* kSource = "keyboard";
  explicit KeyboardInput(TouchInput& input) : input_(input) {}

  void key(SDL_Keycode code, bool down);
  void releaseAll();  // the window lost the keyboard
  bool held(const std::string& name) const { return held_.count(name) > 0; }

 private:
  void writeAxes();
  TouchInput& input_;
  std::set<std::string> held_;
};

}  // namespace crank::app
