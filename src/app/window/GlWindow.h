#pragma once
// The SDL window with its OpenGL 3.3 core context.

#include <string>

#include <SDL.h>

namespace crank::app {

class GlWindow {
 public:
  GlWindow(const std::string& title, int width, int height, bool vsync);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  // Drawable size in pixels (what GL draws) and window size in points (what pointer events use).
  void drawableSize(int& w, int& h) const;
  void windowSize(int& w, int& h) const;
  // Without a display (the offscreen driver) a swap does not wait for the frame: the driver
  // would queue frame after frame, growing without bound and timing nothing, so there the swap
  // waits until the frame is drawn.
  void swap();
  std::string videoDriver() const;
  std::string renderer() const;  // the GL renderer's name

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool waitOnSwap_ = false;
  std::string error_;
};

}  // namespace crank::app
