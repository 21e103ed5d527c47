#pragma once
// The sun's shadow map: a depth texture seen from the sun over a square of ground in front of
// the camera, where the bike is and where the player looks. The square is snapped to whole
// texels so that shadow edges stay put while the camera moves.

#include "app/window/gl/GlApi.h"
#include "platform/engine/Math.h"

namespace crank::app {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // (Re)makes the texture when the size changes; `smooth` filters four taps in one.
  void prepare(int size, bool smooth);
  // The light's view-projection covering `halfWidth` metres around `centre`.
  static Mat4 fit(const Vec3& sunDirection, const Vec3& centre, float halfWidth, int size);
  // Inside the box the light matrix sees (a sphere test, in light space).
  static bool sees(const Mat4& lightViewProj, const Vec3& centre, float radius);

  void beginPass();  // binds the target, clears depth
  void endPass();  // back to the window's framebuffer; the caller sets its viewport
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  GLuint fbo_ = 0, texture_ = 0;
  int size_ = 0;
  bool smooth_ = false;
};

}  // namespace crank::app
