/*
 * Compiles a vertex and a fragment shader, links them into one program and owns its id. An id of 0
 * stands for no program: compile and link errors are logged rather than thrown, and a failed link
 * sets the id back to 0. The GL calls, deletion included, need a current context.
 */
#include "app/window/gl/GlProgram.h"

#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace crank::app {

static GLuint compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  // The target's version and precision lines, then the shader itself.
  const char* parts[] = {gl::kShaderHeader, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The log length may be 0, so the buffer keeps at least one zero byte to stay a valid string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    Log::error(std::string("Shader does not compile: ") + text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(id_, sizeof text, nullptr, text);
    Log::error(std::string("Shader program does not link: ") + text);
    glDeleteProgram(id_);
    id_ = 0;
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
  if (this != &o) {
    if (id_) glDeleteProgram(id_);
    // Leaves 0 behind, so that o's destructor does not delete the program now held here.
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

}  // namespace crank::app
