#pragma once
// The 3D view drawn at fewer pixels than the window has, then stretched over its box: the
// browser build does this where a software or phone GPU would otherwise spend the frame
// shading pixels. The widgets are drawn over it at the window's own pixels.

#include "app/window/gl/GlApi.h"

namespace crank::app {

class SceneTarget {
 public:
  // The share of the window's pixels per side the 3D view gets on this target: on the
  // desktop all of them; in the browser at most about kLowPixels on Low, kHighPixels on High.
  static constexpr double kLowPixels = 640.0 * 360.0;
  static constexpr double kHighPixels = 1280.0 * 720.0;
  static float scaleFor(int width, int height, bool high);

  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the target at width x height (remade when the size changes); the 3D view draws
  // into it until blitTo.
  void begin(int width, int height);
  // Stretches the picture over the window's box (x, y from the bottom left) and binds the window again.
  void blitTo(int x, int y, int width, int height);

  // What passes of their own (shadow maps, the water's mirror) bind again when they are done.
  static GLuint drawing();

 private:
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace crank::app
