#pragma once
// The mouse and the fingers on the screen, gathered from SDL events between two frames.
// A press that starts and ends between two frames still counts as down for one frame, so a
// quick tap reaches the control under it. Mouse events that SDL makes up from touches are
// ignored: the finger itself is already a pointer.

#include <map>
#include <vector>

#include <SDL.h>

#include "app/window/ui/PointerRouter.h"

namespace crank::app {

class PointerInput {
 public:
  static constexpr long long kMouse = -1;

  // Takes mouse and finger events; false for any other event. Window size in points.
  bool handle(const SDL_Event& e, int windowWidth, int windowHeight);
  // This frame's pointers in canvas units; then the frame's presses and releases are spent.
  std::vector<PointerSample> takeFrame(const CanvasFit& fit);
  void releaseAll();  // the window lost focus
  bool anyDown() const;  // a finger or the mouse button is held

 private:
  struct State {
    Vec2 screen{0.0f};
    bool down = false, pressed = false, released = false;
  };
  void press(long long id, Vec2 at);
  void release(long long id, Vec2 at);
  std::map<long long, State> pointers_;
};

}  // namespace crank::app
