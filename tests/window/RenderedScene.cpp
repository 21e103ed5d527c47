/*
 * Runs the window program over a test's scene for a set number of frames and answers questions
 * about the pixels read back. The started hook builds the scene, beforeFrame ends the run, and
 * afterDraw overwrites the picture and its matrix after each draw, so the last frame is what
 * remains. Rows stay bottom first throughout, which lets a pixelOf result go straight into at() or
 * brightness(); only save() flips them.
 */
#include "RenderedScene.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "DriverLeaks.h"
#include "app/window/WindowProgram.h"
#include "app/window/gl/GlApi.h"
#include "app/window/render/SceneView.h"
#include "platform/engine/Runtime.h"

namespace crank::test {

std::array<int, 3> RenderedFrame::at(int x, int y) const {
  // Points off the picture read the nearest edge pixel. The picture must not be empty, so check ok
  // first.
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

float RenderedFrame::brightness(int x, int y) const {
  float sum = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const auto c = at(x + dx, y + dy);
      sum += static_cast<float>(c[0] + c[1] + c[2]) / 3.0f;
    }
  return sum / 9.0f;
}

Vec2 RenderedFrame::pixelOf(const Vec3& world) const {
  const glm::vec4 c = viewProj * glm::vec4(world, 1.0f);
  // Holds for points in front of the camera. An ndc.x of 0.5 in a picture 320 wide gives 0.75 *
  // 320 = 240.
  const Vec2 ndc = Vec2(c) / c.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
}

bool RenderedFrame::save(const std::string& pngPath) const {
  const int stride = width * 4;
  stbi_flip_vertically_on_write(1);
  const bool ok = stbi_write_png(pngPath.c_str(), width, height, 4, rgba.data(), stride) != 0;
  // The flip setting is global to stb, so it is put back for later writers.
  stbi_flip_vertically_on_write(0);
  return ok;
}

RenderedFrame renderScene(const std::function<void(Runtime&)>& build, GraphicsLevel level, int frames, int width,
                          int height) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("crankset-render-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  app::ProgramOptions o;
  o.dataDir = dir.string();
  o.width = width;
  o.height = height;
  RenderedFrame out;
  app::WindowHooks hooks;
  hooks.started = [&](Runtime& rt, SDL_Window*) {
    test::pinGraphicsDrivers();  // the leak check at exit must still see the drivers' names
    GraphicsQuality::set(level);
    rt.scenes().registerScene("RenderTest", 91, build);
    rt.scenes().buildNow(rt, "RenderTest");
  };
  hooks.beforeFrame = [&](Runtime&, SDL_Window*, long long frame) { return frame < frames; };
  hooks.afterDraw = [&](Runtime& rt, SDL_Window* window, long long) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    const app::ViewSetup v = app::SceneView::make(rt, static_cast<float>(w) / static_cast<float>(std::max(h, 1)));
    out.viewProj = v.projection * v.view;
    out.ok = true;
  };
  // ok also stays false when no frame was drawn.
  if (app::runWindow(o, hooks) != 0) out.ok = false;
  fs::remove_all(dir);
  return out;
}

}  // namespace crank::test
