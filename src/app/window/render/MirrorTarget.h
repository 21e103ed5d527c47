#pragma once
// The picture water mirrors on High: an offscreen colour target at half the view's size that
// the renderer draws the bike and what stands near it into, seen from below the water line.
// Where nothing was drawn its alpha stays 0 and the water shows the sky it works out itself.

#include "app/window/gl/GlApi.h"
#include "platform/engine/Math.h"

namespace crank::app {

class MirrorTarget {
 public:
  MirrorTarget() = default;
  ~MirrorTarget();
  MirrorTarget(const MirrorTarget&) = delete;
  MirrorTarget& operator=(const MirrorTarget&) = delete;

  // Binds the target (remade when the size changes) and clears it to transparent.
  void begin(int width, int height);
  void end();
  GLuint texture() const { return texture_; }
  // World mirrored in the horizontal plane y = height.
  static Mat4 mirrorAt(float height);

 private:
  GLuint fbo_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace crank::app
