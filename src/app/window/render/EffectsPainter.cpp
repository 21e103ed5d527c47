/*
 * Draws particles as point sprites from a vertex buffer refilled on each call, and the flash as
 * one triangle that uses no buffer. The constructor builds both programs, records the vertex
 * layout and looks up the uniforms, so a GL context must be current from then until destruction.
 * Both draws add to the caller's RenderStats and change shared blend and depth state, which
 * matters to whatever is drawn next.
 */
#include "app/window/render/EffectsPainter.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "app/window/render/RenderStats.h"
#include "app/window/render/shaders/flash.frag.glsl.h"
#include "app/window/render/shaders/flash.vert.glsl.h"
#include "app/window/render/shaders/particle.frag.glsl.h"
#include "app/window/render/shaders/particle.vert.glsl.h"

namespace crank::app {
namespace {

// Uploaded as raw bytes: position with size in the fourth slot, then colour. The attribute setup
// in the constructor has to match this layout.
struct SpriteVertex {
  float posSize[4];
  float color[4];
};

}  // namespace

EffectsPainter::EffectsPainter()
    : particles_(glsl::particle_vert, glsl::particle_frag),
      flash_(glsl::flash_vert, glsl::flash_frag) {
  glGenVertexArrays(1, &vao_);
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The attribute pointer records the buffer bound at this moment, so vbo_ must be bound before
  // these calls.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                        reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
  uViewProj_ = particles_.uniform("uViewProj");
  uLight_ = particles_.uniform("uLight");
  uPixels_ = particles_.uniform("uPixelsPerUnit");
  uFlash_ = flash_.uniform("uFlash");
}

EffectsPainter::~EffectsPainter() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void EffectsPainter::drawParticles(const RenderEffects& fx, const Mat4& viewProj, const Vec3& light,
                                   float pixelsPerUnit, RenderStats& stats) {
  const auto& list = fx.particles();
  if (list.empty()) return;
  std::vector<SpriteVertex> verts;
  verts.reserve(list.size());
  for (const Particle& p : list) {
    // Alpha falls linearly with age: at age 0.5 of a life of 2, a particle keeps 0.75 of its own
    // alpha.
    const float fade = 1.0f - p.age / p.life;
    verts.push_back({{p.position.x, p.position.y, p.position.z, p.size}, {p.color.r, p.color.g, p.color.b, p.color.a * fade}});
  }
  glUseProgram(particles_.id());
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uLight_, 1, glm::value_ptr(light));
  glUniform1f(uPixels_, pixelsPerUnit);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(SpriteVertex)), verts.data(), GL_STREAM_DRAW);
  gl::programPointSize(true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Sprites are drawn in list order, unsorted, so writing depth would let a near one cut out those
  // drawn after it. Writing is turned on again afterwards, since later depth clears and solid
  // drawing depend on it.
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(verts.size()));
  glDepthMask(GL_TRUE);
  gl::programPointSize(false);
  glBindVertexArray(0);
  ++stats.drawCalls;
  // The particle count is overwritten while the draw calls add up, so it reflects the latest
  // non-empty list.
  stats.particles = static_cast<int>(verts.size());
}

void EffectsPainter::drawFlash(const Color& c, RenderStats& stats) {
  if (c.a <= 0.003f) return;
  glUseProgram(flash_.id());
  glUniform4f(uFlash_, c.r, c.g, c.b, c.a);
  // Depth testing stays off and blending on after this call; just the blend function is set back.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Adds the colour scaled by its alpha to the picture, so the flash brightens and never darkens.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // A core profile refuses to draw without a vertex array bound, even when, as here, no attribute
  // is read from a buffer.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ++stats.drawCalls;
  stats.triangles += 1;
}

}  // namespace crank::app
