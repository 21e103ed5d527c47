/*
 * Renders the 3D view into an offscreen colour and depth buffer, then stretches the colour onto
 * the window's framebuffer. A frame calls begin, draws, then calls blitTo. Both record the bound
 * framebuffer in one static variable shared by all targets, which drawing() hands to passes that
 * must bind it again.
 */
#include "app/window/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

namespace crank::app {
namespace {
GLuint& current() {
  static GLuint fbo = 0;
  return fbo;
}
}  // namespace

float SceneTarget::scaleFor(int width, int height, bool high) {
  if (!gl::kEmbedded) return 1.0f;
  // The scale is per side, hence the root: 1920 x 1080 on Low gives sqrt(230400 / 2073600) = 1/3,
  // so 640 x 360. The max calls keep a zero size from dividing by zero.
  const double pixels = static_cast<double>(std::max(width, 1)) * static_cast<double>(std::max(height, 1));
  return static_cast<float>(std::min(1.0, std::sqrt((high ? kHighPixels : kLowPixels) / pixels)));
}

SceneTarget::~SceneTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Otherwise drawing() would go on naming a deleted framebuffer.
  if (current() == fbo_) current() = 0;
}

void SceneTarget::begin(int width, int height) {
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  current() = fbo_;
}

void SceneTarget::blitTo(int x, int y, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The scissor test would clip the blit as well.
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  current() = 0;
}

GLuint SceneTarget::drawing() { return current(); }

}  // namespace crank::app
