/*
 * Keeps an offscreen framebuffer with colour and depth for a mirrored view. Drawing goes between
 * begin, which creates or resizes the storage and clears it, and end, which hands drawing back to
 * the scene's framebuffer. The viewport stays at the mirror's size afterwards, so the caller must
 * set its own.
 */
#include "app/window/render/MirrorTarget.h"

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/SceneTarget.h"

namespace crank::app {

MirrorTarget::~MirrorTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

void MirrorTarget::begin(int width, int height) {
  // The GL names are made once; a new size only replaces their storage.
  if (width != width_ || height != height_ || !fbo_) {
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!texture_) glGenTextures(1, &texture_);
    if (!depth_) glGenRenderbuffers(1, &depth_);
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
  glClearColor(0, 0, 0, 0);
  // glClear obeys the depth mask, so with writes off the old depth would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void MirrorTarget::end() { glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget::drawing()); }

// Read right to left: lower the plane to zero, flip y, raise it back, so y becomes 2 * height - y.
// With height 3, a point at 5 lands at 1.
Mat4 MirrorTarget::mirrorAt(float height) {
  return glm::translate(Mat4(1.0f), Vec3(0, height, 0)) * glm::scale(Mat4(1.0f), Vec3(1, -1, 1)) *
         glm::translate(Mat4(1.0f), Vec3(0, -height, 0));
}

}  // namespace crank::app
