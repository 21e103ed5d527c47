/*
 * Opens an SDL window with an OpenGL context and presents finished frames. The constructor returns
 * at the first failure, leaving the reason in error_ and the later handles null, so ok() has to be
 * checked before drawing. The destructor copes with such a half-built window.
 */
#include "app/window/GlWindow.h"

#include "app/window/gl/GlApi.h"

namespace crank::app {

GlWindow::GlWindow(const std::string& title, int width, int height, bool vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("cannot start video: ") + SDL_GetError();
    return;
  }
  // OpenGL 3.3 core, or in the browser its sibling OpenGL ES 3.0 (WebGL 2).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl::kEmbedded ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl::kEmbedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
  // The page's canvas at the screen's own pixels: a phone's are two or three per CSS pixel.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string(gl::kEmbedded ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // Acts on the current context, so it must follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  waitOnSwap_ = videoDriver() == "offscreen";
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for. SDL counts the users of a subsystem, so
  // quitting video here leaves it running for others that started it.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void GlWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void GlWindow::swap() {
  SDL_GL_SwapWindow(window_);
  if (waitOnSwap_) glFinish();
}

std::string GlWindow::videoDriver() const {
  // Null when no video driver is running, and a std::string must not be built from null.
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

std::string GlWindow::renderer() const {
  // glGetString gives null on an error; "?" then takes its place.
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + " (" + (v ? v : "?") + ")";
}

}  // namespace crank::app
