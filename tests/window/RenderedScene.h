#pragma once
// Draws a scene built by a test through the window program (offscreen driver) and keeps the
// last frame's pixels and view, so a test can ask what shows where a world point lands.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/GraphicsQuality.h"

namespace crank {
class Runtime;
}

namespace crank::test {

struct RenderedFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // bottom row first, as OpenGL reads it
  Mat4 viewProj{1.0f};
  bool ok = false;

  std::array<int, 3> at(int x, int y) const;  // y from the bottom
  float brightness(int x, int y) const;       // mean of r, g, b in a 3x3 patch, 0..255
  // The pixel a world point lands on (x right, y up from the bottom).
  Vec2 pixelOf(const Vec3& world) const;
  bool save(const std::string& pngPath) const;  // to look at a failing case
};

RenderedFrame renderScene(const std::function<void(Runtime&)>& build, GraphicsLevel level, int frames = 3,
                          int width = 320, int height = 240);

}  // namespace crank::test
