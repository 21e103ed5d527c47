#pragma once
// What the renderer draws for an object: a simple solid shape in the object's local frame,
// scaled by `size` and the transform's scale, in one colour and a surface material. Cameras
// and the sky live here too.
//
// Materials (MeshRenderer::material, any case; "" or an unknown name is plain colour). The
// renderer paints them in the shader, in metres of the shape's own frame, so a pattern
// follows the piece it is on and does not stretch with its size. `color` tints the surface;
// painted markings keep their own paint colour.
//   "asphalt"   dark grainy road; white edge lines and a dashed centre line along local Z
//   "planks"    wooden boards laid across local Z, with dark gaps and grain
//   "dirt"      packed earth with pebbles and soft ruts
//   "concrete"  smooth grey slabs with joints every few metres
//   "metal"     brushed sheet with rivet lines and a sharper highlight
//   "grass"     blades and patches of light and dark green
//   "water"     moving waves; mirrors the sky (and the bike on High); draw it see-through
//               by giving `color` an alpha below 1 if the bed should show
//   "sand"      fine grain with wind ripples
//   "rock"      cracked stone
//   "snow"      bright with soft blue shading
//   "brick"     courses of bricks with mortar (walls, buildings)
//   "bark"      vertical grooves (tree trunks)
//   "leaves"    clumpy foliage with light and dark spots
//   "chevrons"  painted arrows pointing along local +Z on the tinted ground (speed strips)
//   "stripes"   diagonal bands of `color` and white (banners, barriers, gates)
//   "glow"      unlit: shows `color` at full strength, day and night (lamps, flashes, neon)

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace crank {

enum class MeshShape {
  Box,       // centred cube, size = full extents
  Wedge,     // ramp: rises along +Z from height 0 at -z/2 to full height at +z/2; it fills
             // the same centred box as Box, so its bottom face lies at -y/2
  Cylinder,  // axis along local X (wheels), size.x = width, size.y = size.z = diameter
  Sphere,
  Capsule,   // axis along local Y
  Plane,     // flat quad in XZ
  Torus,     // tyre: axis along local X, size.x = section width, size.y = size.z = outer
             // diameter; the section is round, as deep as it is wide
  SpokedWheel,  // rim, spokes and hub in one: axis along local X, size.x = hub width,
                // size.y = size.z = rim diameter
  Tube       // round bar along local Y, size.y = length, size.x and size.z = diameter
};

// Shapes whose mesh depends on the ratio of the longest to the shortest side (capsule caps
// and tyre sections would squash under a non-uniform scale).
inline bool shapeHasAspect(MeshShape s) { return s == MeshShape::Capsule || s == MeshShape::Torus; }

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};
  Vec3 offset{0.0f};  // centre in local space
  Color color = Color::white();
  std::string material;  // see the list at the top of this file
  bool castShadows = true;
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 2000.0f;
  Color backgroundColor{0.45f, 0.65f, 0.9f, 1.0f};
  int depth = 0;  // the enabled camera with the highest depth draws the view
};

// The sky of the chosen environment: a named look the renderer maps to colours.
class Skybox : public Component {
 public:
  std::string material;  // e.g. "Day", "Sunset", "Night"
  Color top{0.35f, 0.55f, 0.9f, 1.0f};
  Color horizon{0.8f, 0.88f, 0.95f, 1.0f};
  Color ground{0.35f, 0.45f, 0.3f, 1.0f};
  float fogDensity = 0.0035f;  // per metre; distant things fade into the horizon colour
};

}  // namespace crank
