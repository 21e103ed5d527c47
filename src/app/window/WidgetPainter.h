#pragma once
// Draws the scene's widgets as a game menu: images as rounded, shaded cards (an icon or a
// caption stands in for a picture), texts in the widget's colour, size and alignment,
// buttons that light up under the mouse and darken while pressed, sliders, toggles and
// fill bars; sprites that have a picture file show it. Canvas groups fade whole panels.

#include <vector>

#include "app/window/CanvasLayout.h"

struct ImDrawList;

namespace crank::app {

class PointerRouter;
class SpriteTextures;
class UiCanvas;

class WidgetPainter {
 public:
  WidgetPainter(const UiCanvas& canvas, const PointerRouter& router, SpriteTextures& pictures)
      : canvas_(canvas), router_(router), pictures_(pictures) {}
  void paint(ImDrawList& dl, const std::vector<WidgetItem>& items, const CanvasFit& fit) const;
  // The control that keys and controllers would press (0: none) gets a focus ring.
  void setFocused(long long objectId) { focused_ = objectId; }

 private:
  void paintItem(ImDrawList& dl, const WidgetItem& item, const CanvasFit& fit) const;
  const UiCanvas& canvas_;
  const PointerRouter& router_;
  SpriteTextures& pictures_;
  long long focused_ = 0;
};

}  // namespace crank::app
