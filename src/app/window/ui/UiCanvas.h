#pragma once
// Dear ImGui as the widget canvas: one borderless window covering the screen, no title bar,
// no background, no input of its own (pointers go through the PointerRouter). Text uses a
// bold TrueType face baked at a few sizes; each text picks the nearest larger one.

#include <functional>
#include <vector>

#include <SDL.h>

struct ImDrawList;
struct ImFont;

namespace crank::app {

class UiCanvas {
 public:
  UiCanvas();
  ~UiCanvas();
  UiCanvas(const UiCanvas&) = delete;
  UiCanvas& operator=(const UiCanvas&) = delete;

  bool ok() const { return ok_; }
  // One frame of drawing in two halves: `build` makes the draw lists (paint draws into the
  // canvas window's), without drawing; `render` sends them.
  void build(float deltaSeconds, int width, int height, const std::function<void(ImDrawList&)>& paint);
  void render();
  ImFont* font(float pixelSize) const;

 private:
  bool ok_ = false;
  bool built_ = false;
  std::vector<std::pair<float, ImFont*>> fonts_;  // baked size, font
};

}  // namespace crank::app
