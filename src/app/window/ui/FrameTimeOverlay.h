#pragma once
// The frame-time display that F3 turns on and off (off at start): frames per second and where
// the frame goes (game logic, physics, 3D, widgets), with the draw calls and triangles of the
// 3D view and of the widgets, and the pixels the widgets shade. Figures are averaged over the last
// half second or so, so they can be read. While it shows, the window waits for the GPU after each
// part, so the split is true.

#include <array>
#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace crank::app {

struct FrameTimes {
  double frame = 0;    // seconds from one frame's start to the next
  double logic = 0;    // the runtime's step without the physics
  double physics = 0;  // simulation steps within it
  double scene = 0;    // 3D drawing
  double ui = 0;       // widget drawing
  long long sceneDrawCalls = 0, sceneTriangles = 0;
  long long uiDrawCalls = 0, uiTriangles = 0;
  double uiPixels = 0;  // pixels the widgets' triangles cover, overlaps counted each time
};

class FrameTimeOverlay {
 public:
  void toggle() { visible_ = !visible_; }
  bool visible() const { return visible_; }
  void record(const FrameTimes& t);
  FrameTimes average() const;
  std::vector<std::string> lines() const;
  void paint(ImDrawList& dl, ImFont* font, float fontSize) const;

 private:
  static constexpr size_t kFrames = 30;
  bool visible_ = false;
  std::array<FrameTimes, kFrames> recent_{};
  size_t next_ = 0, count_ = 0;
};

}  // namespace crank::app
