/*
 * Hands out the sky's two GLSL sources as C strings, the fragment one with the shared noise code
 * in front.
 */
#include "app/window/render/SkyShader.h"

#include <string>

#include "app/window/render/shaders/noise.glsl.h"
#include "app/window/render/shaders/sky.frag.glsl.h"
#include "app/window/render/shaders/sky.vert.glsl.h"

namespace crank::app {

const char* SkyShader::vertex() { return glsl::sky_vert; }

const char* SkyShader::fragment() {
  // Built once and kept for good, so the returned pointer stays valid.
  static const std::string source = std::string(glsl::noise) + glsl::sky_frag;
  return source.c_str();
}

}  // namespace crank::app
