#pragma once
// A small scene for the window tests: a lit park of shapes under a day sky, seen by one
// camera, with a menu card (title, Play button, volume slider) and the riding touch controls.

#include "platform/touch/TouchControlsLayout.h"

namespace crank {
class Button;
class Runtime;
}  // namespace crank

namespace crank::test {

struct DemoScene {
  Button* play = nullptr;
  int clicks = 0;
  TouchLayout touch;
};

// `shapes` objects on a grid in front of the camera (at least the ground and a ramp).
void buildDemoScene(Runtime& rt, DemoScene& out, int shapes = 24);

}  // namespace crank::test
