#pragma once
// The surfaces the renderer can paint, from the names MeshRenderer::material takes (see
// MeshRenderer.h for what each looks like). Each has its own shader program, so the pixels
// of a plain shape never pay for a pattern they do not show.

#include <string>

namespace crank::app {

enum class Surface {
  Plain, Asphalt, Planks, Dirt, Concrete, Metal, Grass, Water, Sand, Rock, Snow, Brick, Bark, Leaves,
  Chevrons, Stripes, Glow,
  Count
};

class SurfaceMaterial {
 public:
  static Surface of(const std::string& name);  // any case; unknown names are Plain
  static const char* name(Surface s);          // lower case, "" for Plain
  // Water and glowing shapes neither cast shadows nor take the sun's light the usual way.
  static bool castsShadow(Surface s) { return s != Surface::Water && s != Surface::Glow; }
};

}  // namespace crank::app
