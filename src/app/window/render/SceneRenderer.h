#pragma once
// Draws the 3D scene with OpenGL: the sun's shadow map (the next frame's, see ShadowMapPair),
// then every shape lit by the sun and a sky-coloured ambient, painted with its surface and
// fading into the horizon colour with distance, then the sky where nothing covers it,
// see-through shapes, particles and the screen flash. Without a camera only the sky shows.
// Shapes of one surface and mesh go to the GPU in one instanced draw, since the software
// renderer pays dearly for every separate draw call; shapes outside the view or too small to
// see are left out.

#include <array>
#include <memory>
#include <optional>

#include "app/window/gl/GlProgram.h"
#include "app/window/render/EffectsPainter.h"
#include "app/window/render/MeshCache.h"
#include "app/window/render/MirrorTarget.h"
#include "app/window/render/RenderStats.h"
#include "app/window/render/SceneDrawList.h"
#include "app/window/render/SceneView.h"
#include "app/window/render/ShadowMapPair.h"
#include "app/window/render/SurfaceMaterial.h"
#include "platform/render/GraphicsQuality.h"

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

  bool ok() const { return sky_.ok() && depth_.ok() && stain_.ok() && effects_.ok() && plainOk_; }
  // A frame in two halves, into a width x height box whose lower left corner is (x, y) of the
  // window: `prepare` reads the scene and works out what to send without touching OpenGL, so
  // it can run while the renderer still paints the last frame; `submit` sends it. The scene
  // may change in between without changing what is sent.
  void prepare(const Runtime& rt, int width, int height, int x = 0, int y = 0);
  void submit();
  static void clear(int width, int height);  // an empty black frame
  int lastDrawCount() const { return stats_.shapesDrawn; }
  const RenderStats& stats() const { return stats_; }
  // Draws at this level instead of the player's setting (benchmarks, tests).
  void setQuality(std::optional<GraphicsLevel> level) { quality_ = level; }
  bool highQuality() const { return quality_.value_or(GraphicsQuality::current()) == GraphicsLevel::High; }

 private:
  struct LitProgram {
    GlProgram program;
    GLint viewProj = -1, lightViewProj = -1, sunDir = -1, sunColor = -1, top = -1, horizon = -1, ground = -1,
          eye = -1, fog = -1, time = -1, shadowMap = -1, mirror = -1, viewport = -1;
    long long frame = -1;  // the frame its uniforms were last set for
  };
  struct Frame;
  struct Plan;
  struct Batch {
    Surface surface;
    MeshShape shape;
    float aspect;
    bool lowDetail;
    size_t first, count;
  };

  LitProgram& program(Surface surface, bool high);
  void useLit(LitProgram& p, const Frame& f);
  void drawSky(const ViewSetup& v, const Mat4& viewProj, float time, bool high);
  void bindInstances(size_t firstInstance);
  static void viewport(int x, int y, int width, int height, const Color& clearColor);
  void drawBatch(const Batch& b);
  void drawShapesOnly(const std::vector<DrawItem>& list, size_t firstInstance);
  void shadowPass(const Mat4& lightViewProj, const std::vector<DrawItem>& casters, size_t firstInstance);
  void stainPass(const Frame& f, const std::vector<DrawItem>& stains, size_t firstInstance, float range);
  // Opaque shapes list[0, count) in runs of one surface and mesh; instances from firstInstance.
  void drawOpaque(const Frame& f, const std::vector<DrawItem>& list, size_t count, size_t firstInstance);

  std::array<std::unique_ptr<LitProgram>, 2 * static_cast<size_t>(Surface::Count)> lit_;
  GlProgram sky_, depth_, stain_;
  bool plainOk_ = false;
  MeshCache meshes_;
  ShadowMapPair shadows_;
  MirrorTarget mirror_;
  EffectsPainter effects_;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  GLint depthLightViewProj_ = -1;
  struct {
    GLint viewProj, eye, stain, range;
  } stainU_{};
  RenderStats stats_;
  std::unique_ptr<Plan> plan_;
  std::optional<GraphicsLevel> quality_;
  long long frameNumber_ = 0;
  struct {
    GLint invViewProj, eye, top, horizon, ground, sunDir, sunColor, time, clouds, moon, detail;
  } skyU_{};
};

}  // namespace crank::app
