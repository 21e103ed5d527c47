#pragma once
// The program in a window: SDL2, OpenGL 3.3 and Dear ImGui over the same game session.
// Frames advance by the real time they take (capped), or by 1/--fps with --script so that a
// scripted run is the same every time. --max-seconds ends the run, --screenshot writes the
// last frame as a PNG, F12 saves a screenshot into the data directory. A frame rate the game
// asks for (DisplaySettings) caps real-time runs; vsync is on only with --vsync.

#include <functional>
#include <string>

#include <SDL.h>

#include "app/headless/ProgramOptions.h"

namespace crank {
class Runtime;
}

namespace crank::app {

// Points where a test or a demo driver joins the run.
struct WindowHooks {
  // In the session's new runtime, before its first scene: what the menus would have chosen.
  std::function<void(Runtime&)> prepare;
  // After the window and the session exist, before the first frame (register scenes here).
  std::function<void(Runtime&, SDL_Window*)> started;
  // Before each frame reads its input; return false to end the run after drawing once more.
  std::function<bool(Runtime&, SDL_Window*, long long frame)> beforeFrame;
  // After each frame is drawn, before the swap (read pixels here).
  std::function<void(Runtime&, SDL_Window*, long long frame)> afterDraw;
  // Seconds per frame instead of the real frame time (0: real time), for repeatable runs.
  float fixedDelta = 0.0f;
  // Whether a frame draws the widgets over the 3D view (null: always); for measuring what
  // the widgets cost.
  std::function<bool(long long frame)> widgetsShown;
};

int runWindow(const ProgramOptions& options);
int runWindow(const ProgramOptions& options, const WindowHooks& hooks);

}  // namespace crank::app
