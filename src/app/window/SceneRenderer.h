#pragma once
// Draws the 3D scene with OpenGL: the sky gradient of the scene's sky, then every shape lit
// by one sun and a sky-coloured ambient, fading into the horizon colour with distance.
// Without a camera only the sky shows. Shapes of one kind go to the GPU in one instanced
// draw, since the software renderer pays dearly for every separate draw call.

#include "app/window/GlProgram.h"
#include "app/window/MeshCache.h"
#include "app/window/SceneView.h"

namespace crank {
class Runtime;
}

namespace crank::app {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool ok() const { return lit_.ok() && sky_.ok(); }
  // Into a width x height box whose lower left corner is (x, y) of the window.
  void draw(const Runtime& rt, int width, int height, int x = 0, int y = 0);
  static void clear(int width, int height);  // an empty black frame
  int lastDrawCount() const { return drawn_; }

 private:
  void drawSky(const ViewSetup& v, const Mat4& viewProj);
  void bindInstances(size_t firstInstance);

  GlProgram lit_, sky_;
  MeshCache meshes_;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  int drawn_ = 0;
  struct {
    GLint viewProj, sunDir, sunColor, top, horizon, ground, eye, fog;
  } litU_{};
  struct {
    GLint invViewProj, eye, top, horizon, ground, sunDir, sunColor;
  } skyU_{};
};

}  // namespace crank::app
