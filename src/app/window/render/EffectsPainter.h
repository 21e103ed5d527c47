#pragma once
// Draws the game's short effects over the 3D view: particles as soft round sprites in one
// draw call (blended, depth-tested, not writing depth) and the screen flash as a glow from
// the edges inward, so that the road ahead stays readable while it fades.

#include "app/window/gl/GlProgram.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderEffects.h"

namespace crank::app {

struct RenderStats;

class EffectsPainter {
 public:
  EffectsPainter();
  ~EffectsPainter();
  EffectsPainter(const EffectsPainter&) = delete;
  EffectsPainter& operator=(const EffectsPainter&) = delete;
  bool ok() const { return particles_.ok() && flash_.ok(); }

  // `light`: colour the particles are lit with; `pixelsPerUnit` turns metres into sprite pixels.
  void drawParticles(const RenderEffects& fx, const Mat4& viewProj, const Vec3& light, float pixelsPerUnit,
                     RenderStats& stats);
  void drawFlash(const Color& flash, RenderStats& stats);

 private:
  GlProgram particles_, flash_;
  GLuint vao_ = 0, vbo_ = 0, emptyVao_ = 0;
  GLint uViewProj_ = -1, uLight_ = -1, uPixels_ = -1, uFlash_ = -1;
};

}  // namespace crank::app
