#pragma once
// The lit shapes' GLSL, from shaders/surface*.glsl, built into the program. Light, fog and
// the shadow-map coordinate are worked out per vertex (the software renderer's time goes into
// pixels); per pixel there is one shadow-map tap and the surface's own pattern, in metres of
// the shape's frame. One fragment program per surface and graphics level, put together from
// shared pieces.

#include <string>

#include "app/window/render/SurfaceMaterial.h"

namespace crank::app {

class SurfaceShaders {
 public:
  static std::string litVertex(bool highDetail);
  static std::string litFragment(Surface surface, bool highDetail);
  // Depth only, for the shadow map.
  static const char* depthVertex();
  static const char* depthFragment();
  // Low's flat shadows: shapes squashed onto the ground, one see-through colour.
  static const char* stainVertex();
  static const char* stainFragment();
};

}  // namespace crank::app
