#pragma once
// The sky's GLSL (shaders/sky.*.glsl, built into the program): one triangle over the screen
// at the far plane, drawn after the opaque shapes with the depth test so that only uncovered
// pixels pay for it. Gradient, sun or moon disc with its glow, drifting clouds, and stars at
// night.

namespace crank::app {

struct SkyShader {
  static const char* vertex();
  static const char* fragment();
};

}  // namespace crank::app
