#pragma once
// A linked vertex + fragment shader program; compile and link errors go to the log.

#include <string>

#include "app/window/gl/GlApi.h"

namespace crank::app {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  GlProgram& operator=(GlProgram&& o) noexcept;

  bool ok() const { return id_ != 0; }
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace crank::app
