#pragma once
// Draws the scene's widgets as a game menu: images as rounded, shaded cards (an icon or a
// caption stands in for a picture), texts in the widget's colour, size and alignment,
// buttons that light up under the mouse and darken while pressed, sliders, toggles and
// fill bars; sprites that have a picture file show it. Canvas groups fade whole panels.
// A portrait window gets a turn-your-device hint above its letterboxed canvas.

#include <vector>

#include "app/controls/CanvasLayout.h"
#include "app/window/ui/TextFitCache.h"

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
  // The widget that keys or a controller would press next gets a ring (0: none).
  void setFocused(long long objectId) { focused_ = objectId; }
  static void paintFocus(ImDrawList& dl, const CanvasRect& rect, const CanvasFit& fit);

 private:
  void paintItem(ImDrawList& dl, const WidgetItem& item, const CanvasFit& fit) const;
  void paintTurnHint(ImDrawList& dl, const CanvasFit& fit) const;
  long long focused_ = 0;
  const UiCanvas& canvas_;
  const PointerRouter& router_;
  SpriteTextures& pictures_;
  mutable TextFitCache fits_;  // painting fills it: what it keeps is only a shortcut
};

}  // namespace crank::app
