#pragma once
// A thin strip along the bottom of a ride that names the keys (or the controller's buttons)
// in place of the touch buttons they stand for; H shows and hides it. In the menus the same
// strip says how a focused slider is set, which the arrows alone do not do.

#include "app/controls/CanvasLayout.h"
#include "app/controls/InputMode.h"
#include "app/controls/MenuNavigation.h"

struct ImDrawList;

namespace crank::app {

class UiCanvas;

class KeyHintStrip {
 public:
  static const char* textFor(InputMode::Device device);
  // The menus' strip for the focus: empty (nullptr) unless a slider is focused.
  static const char* menuText(MenuNavigation::SliderFocus focus);
  // Over a menu opaque and above the menu's own line at the bottom; see-through over a ride.
  static void paint(ImDrawList& dl, const UiCanvas& canvas, const CanvasFit& fit, const char* text, bool opaque = false);
};

}  // namespace crank::app
