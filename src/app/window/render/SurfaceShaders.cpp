/*
 * Puts together the GLSL for lit shapes, and hands out the fixed sources for the shadow map and
 * the flat shadows. A lit fragment source is a chain of text pieces: defines, noise, shared
 * declarations, one surface's pattern, then a main that calls it. The pieces form one translation
 * unit, so their order matters, and the main must match the function the pattern defines.
 */
#include "app/window/render/SurfaceShaders.h"

#include "app/window/render/shaders/depth.frag.glsl.h"
#include "app/window/render/shaders/depth.vert.glsl.h"
#include "app/window/render/shaders/noise.glsl.h"
#include "app/window/render/shaders/stain.frag.glsl.h"
#include "app/window/render/shaders/stain.vert.glsl.h"
#include "app/window/render/shaders/surface.frag.glsl.h"
#include "app/window/render/shaders/surface.vert.glsl.h"
#include "app/window/render/shaders/surface_asphalt.frag.glsl.h"
#include "app/window/render/shaders/surface_bark.frag.glsl.h"
#include "app/window/render/shaders/surface_brick.frag.glsl.h"
#include "app/window/render/shaders/surface_chevrons.frag.glsl.h"
#include "app/window/render/shaders/surface_concrete.frag.glsl.h"
#include "app/window/render/shaders/surface_dirt.frag.glsl.h"
#include "app/window/render/shaders/surface_glow.frag.glsl.h"
#include "app/window/render/shaders/surface_grass.frag.glsl.h"
#include "app/window/render/shaders/surface_leaves.frag.glsl.h"
#include "app/window/render/shaders/surface_main_lit.frag.glsl.h"
#include "app/window/render/shaders/surface_main_shaded.frag.glsl.h"
#include "app/window/render/shaders/surface_metal.frag.glsl.h"
#include "app/window/render/shaders/surface_plain.frag.glsl.h"
#include "app/window/render/shaders/surface_planks.frag.glsl.h"
#include "app/window/render/shaders/surface_rock.frag.glsl.h"
#include "app/window/render/shaders/surface_sand.frag.glsl.h"
#include "app/window/render/shaders/surface_snow.frag.glsl.h"
#include "app/window/render/shaders/surface_stripes.frag.glsl.h"
#include "app/window/render/shaders/surface_water.frag.glsl.h"

namespace crank::app {
namespace {

// Each surface defines `vec3 surface()` (the albedo, tint included); water and glow replace
// the whole shading with `vec3 shaded(float shade)`.
const char* surfaceCode(Surface s) {
  switch (s) {
    case Surface::Asphalt:
      return glsl::surface_asphalt_frag;
    case Surface::Planks:
      return glsl::surface_planks_frag;
    case Surface::Dirt:
      return glsl::surface_dirt_frag;
    case Surface::Concrete:
      return glsl::surface_concrete_frag;
    case Surface::Metal:
      return glsl::surface_metal_frag;
    case Surface::Grass:
      return glsl::surface_grass_frag;
    case Surface::Water:
      return glsl::surface_water_frag;
    case Surface::Sand:
      return glsl::surface_sand_frag;
    case Surface::Rock:
      return glsl::surface_rock_frag;
    case Surface::Snow:
      return glsl::surface_snow_frag;
    case Surface::Brick:
      return glsl::surface_brick_frag;
    case Surface::Bark:
      return glsl::surface_bark_frag;
    case Surface::Leaves:
      return glsl::surface_leaves_frag;
    case Surface::Chevrons:
      return glsl::surface_chevrons_frag;
    case Surface::Stripes:
      return glsl::surface_stripes_frag;
    case Surface::Glow:
      return glsl::surface_glow_frag;
    // Plain and Count land here. So would a new enumerator without a case of its own, which would
    // then be painted plain with no compiler warning.
    default:
      return glsl::surface_plain_frag;
  }
}

// The switch between the levels' code (the version line is the target's, see GlApi.h).
std::string preamble(bool highDetail) { return highDetail ? "#define HIGH_DETAIL 1\n" : ""; }

}  // namespace

// Both stages start from the same preamble, so giving litFragment the same highDetail keeps
// HIGH_DETAIL defined, or left out, in both halves of a program.
std::string SurfaceShaders::litVertex(bool highDetail) {
  return preamble(highDetail) + glsl::surface_vert;
}

std::string SurfaceShaders::litFragment(Surface surface, bool highDetail) {
  // Defines go first because the preprocessor applies them only to the text after them.
  // High-detail Water becomes HIGH_DETAIL, REFLECTION, noise, shared part, water, shaded main;
  // low-detail Brick becomes noise, shared part, brick, lit main.
  std::string src = preamble(highDetail);
  if (highDetail && surface == Surface::Water) src += "#define REFLECTION 1\n";
  src += glsl::noise;
  src += glsl::surface_frag;
  src += surfaceCode(surface);
  // These two define shaded() in place of surface(), so they need the main that calls it. Another
  // surface with its own shading must be added here as well as in surfaceCode, or its program will
  // not link up with its main.
  const bool ownShading = surface == Surface::Water || surface == Surface::Glow;
  src += ownShading ? glsl::surface_main_shaded_frag : glsl::surface_main_lit_frag;
  return src;
}

// The depth and stain sources take no level or surface, so they are returned as built in, with
// nothing put in front.
const char* SurfaceShaders::depthVertex() { return glsl::depth_vert; }
const char* SurfaceShaders::depthFragment() { return glsl::depth_frag; }
const char* SurfaceShaders::stainVertex() { return glsl::stain_vert; }
const char* SurfaceShaders::stainFragment() { return glsl::stain_frag; }

}  // namespace crank::app
