/*
 * Chooses the hint text for a ride or a menu slider, and paints a given text as a rounded strip
 * centred near the bottom. The choice and the painting are separate, so the caller passes the text
 * from one to the other.
 */
#include "app/window/ui/KeyHintStrip.h"

#include <algorithm>

#include <imgui.h>

#include "app/window/ui/UiCanvas.h"

namespace crank::app {

const char* KeyHintStrip::textFor(InputMode::Device device) {
  if (device == InputMode::Device::Controller)
    return "Stick/triggers ride   A hop   B flip   X half turn   Y side hop   LB manual   RB rear brake   "
           "D-pad lean   Back restart   Start pause";
  // Any device other than the controller gets the keyboard's keys.
  return "Arrows/WASD ride   Space hop   N flip   M half turn   B side hop   2 manual   X rear brake   "
         "F V Q E lean   R restart   Esc/P pause   H hide";
}

const char* KeyHintStrip::menuText(MenuNavigation::SliderFocus focus) {
  switch (focus) {
    case MenuNavigation::SliderFocus::Focused: return "Enter: change the volume   Arrows/Tab: move on";
    case MenuNavigation::SliderFocus::Editing: return "Left/Right: volume   Enter or Esc: done";
    case MenuNavigation::SliderFocus::None: break;
  }
  // No slider is focused, so there is nothing to show; paint needs real text, so test for this
  // first.
  return nullptr;
}

void KeyHintStrip::paint(ImDrawList& dl, const UiCanvas& canvas, const CanvasFit& fit, const char* text, bool opaque) {
  // Stays readable on small windows: a scale of 0.5 would give 8 and is raised to 10.
  const float size = std::max(10.0f, 16.0f * fit.scale);
  ImFont* font = canvas.font(size);
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
  // Over a menu it keeps clear of the menu's own line along the bottom.
  const Vec2 bottom = fit.toScreen({fit.width * 0.5f, fit.height - (opaque ? 44.0f : 10.0f)});
  const float padX = 14.0f * fit.scale, padY = 6.0f * fit.scale;
  // The box grows upwards from its bottom edge, so taller text never pushes it lower.
  const ImVec2 min(bottom.x - extent.x * 0.5f - padX, bottom.y - extent.y - 2 * padY);
  const ImVec2 max(bottom.x + extent.x * 0.5f + padX, bottom.y);
  dl.AddRectFilled(min, max, IM_COL32(10, 14, 24, opaque ? 250 : 170), 8.0f * fit.scale);
  dl.AddText(font, size, ImVec2(min.x + padX, min.y + padY), IM_COL32(235, 240, 255, 230), text);
}

}  // namespace crank::app
