#pragma once
// A thin strip along the bottom of a ride that names the keys (or the controller's buttons)
// in place of the touch buttons they stand for. H shows and hides it.

#include "app/window/CanvasLayout.h"
#include "app/window/InputMode.h"

struct ImDrawList;

namespace crank::app {

class UiCanvas;

class KeyHintStrip {
 public:
  static const char* textFor(InputMode::Device device);
  static void paint(ImDrawList& dl, const UiCanvas& canvas, const CanvasFit& fit, InputMode::Device device);
};

}  // namespace crank::app
