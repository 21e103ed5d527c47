/*
 * Keeps a depth-only texture with its framebuffer, and works out the sun's orthographic matrix.
 * prepare must come before beginPass, which binds the framebuffer prepare makes; casters drawn
 * from then until endPass leave their depth in the texture.
 */
#include "app/window/render/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/SceneTarget.h"

namespace crank::app {

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::prepare(int size, bool smooth) {
  if (size == size_ && smooth == smooth_ && texture_) return;
  if (!texture_) glGenTextures(1, &texture_);
  if (!fbo_) glGenFramebuffers(1, &fbo_);
  size_ = size;
  smooth_ = smooth;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Shadow samplers then return the result of a depth comparison instead of the depth; GL_LINEAR
  // blends the results of neighbouring texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  // The scene may be going into a SceneTarget, so binding 0 would send the rest of it to the
  // window.
  glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget::drawing());
}

Mat4 ShadowMap::fit(const Vec3& sunDirection, const Vec3& centre, float halfWidth, int size) {
  const Vec3 dir = glm::normalize(sunDirection);
  // Under a nearly vertical sun, Y would be almost parallel to dir and lookAt's cross product
  // would collapse.
  const Vec3 up = std::abs(dir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 rot = glm::lookAt(Vec3(0.0f), dir, up);
  Vec3 c = Vec3(rot * glm::vec4(centre, 1.0f));
  const float texel = 2.0f * halfWidth / static_cast<float>(size);
  // With halfWidth 32 and size 1024 a texel is 0.0625, so 1.10 snaps down to 1.0625.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Deep enough for tall ramps and whatever stands on the far side of the square.
  const float depth = 250.0f;
  // lookAt faces -Z, so the centre lies at distance -c.z.
  const Mat4 proj = glm::ortho(c.x - halfWidth, c.x + halfWidth, c.y - halfWidth, c.y + halfWidth, -c.z - depth, -c.z + depth);
  return proj * rot;
}

bool ShadowMap::sees(const Mat4& lightViewProj, const Vec3& centre, float radius) {
  const glm::vec4 p = lightViewProj * glm::vec4(centre, 1.0f);
  // Orthographic: x and y scale alike, so one factor turns metres into clip units.
  const float scale = glm::length(Vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]));
  // With halfWidth 40 the factor is 1/40, so a 2 m radius becomes 0.05. Depth along the light is
  // not tested.
  const float r = radius * scale;
  return p.x > -1.0f - r && p.x < 1.0f + r && p.y > -1.0f - r && p.y < 1.0f + r;
}

void ShadowMap::beginPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  // glClear leaves depth untouched while the depth mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths away from the sun so that lit faces don't shadow themselves.
  glPolygonOffset(1.5f, 3.0f);
}

void ShadowMap::endPass() {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget::drawing());
}

}  // namespace crank::app
