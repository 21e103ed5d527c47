#pragma once
// Where the widgets of the running scene sit on screen. Widget rectangles are given in a
// 1280 x 720 reference canvas (origin top left). In a landscape window the canvas keeps
// 720 units of height (or 1280 of width, whichever fits) and grows in the other direction to
// fill the window, up to 21:9; widgets keep to the edge their anchor names. A portrait window
// shows the reference canvas letterboxed across its middle, unless the scene is a menu made to
// fill it (see platform/widgets/PortraitPlace.h). Items come out in drawing order:
// by screen layer, then the hierarchy depth first, parents before children, earlier siblings
// before later ones, so later items are on top.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/Widgets.h"

namespace crank {
class GameObject;
class Runtime;
}  // namespace crank

namespace crank::app {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;
inline constexpr float kWidestAspect = 21.0f / 9.0f;
inline constexpr float kDimmedTouchAlpha = 0.3f;  // the touch controls while a dialog is up

struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool operator==(const CanvasRect&) const = default;
};

// Canvas units to window pixels and back.
struct CanvasFit {
  float scale = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
  float width = kCanvasWidth, height = kCanvasHeight;  // the canvas in canvas units
  bool portrait = false;                               // letterboxed: ask to turn the device
  // A portrait menu with content this tall (canvas units at PortraitCanvas::kWidth) fills a
  // portrait window that is tall enough; 0: the letterbox.
  static CanvasFit forWindow(float width, float height, float portraitContentHeight = 0.0f);
  Vec2 size() const { return {width, height}; }
  Vec2 toScreen(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  Vec2 toCanvas(Vec2 screen) const { return {(screen.x - offsetX) / scale, (screen.y - offsetY) / scale}; }
};

struct WidgetItem {
  GameObject* object = nullptr;
  CanvasRect rect;
  float alpha = 1.0f;          // product of the canvas groups above and on it
  bool receivesPointer = true; // no canvas group above lets pointers through
  ScreenLayer layer = ScreenLayer::Hud;
};

class CanvasLayout {
 public:
  // Every active object that carries a widget, in drawing order, placed on a canvas of the
  // given size (CanvasFit::size()).
  static std::vector<WidgetItem> collect(const Runtime& rt, Vec2 canvas = {kCanvasWidth, kCanvasHeight});
  static bool isWidget(const GameObject& obj);
  // The fit for the running scene: a menu that fills a portrait window gets its tall canvas.
  static CanvasFit fitFor(const Runtime& rt, float width, float height);
  // An opaque picture covers the whole canvas (a menu backdrop): the 3D view is hidden.
  static bool coversCanvas(const std::vector<WidgetItem>& items, Vec2 canvas = {kCanvasWidth, kCanvasHeight});
};

}  // namespace crank::app
