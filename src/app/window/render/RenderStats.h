#pragma once
// What the 3D renderer did in its last frame, for a frame-time overlay or a benchmark.

namespace crank::app {

struct RenderStats {
  int drawCalls = 0;        // every draw call, shadow and effect passes included
  long long triangles = 0;  // triangles sent, all passes
  int shapesDrawn = 0;      // MeshRenderer shapes drawn in the main view
  int shapesCulled = 0;     // left out: outside the view or too small to see
  int shadowCasters = 0;    // shapes drawn into the shadow map
  int particles = 0;
  bool highQuality = false;
};

}  // namespace crank::app
