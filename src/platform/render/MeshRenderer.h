#pragma once
// What the renderer draws for an object: a simple solid shape in the object's local frame,
// scaled by `size` and the transform's scale, in one colour. Cameras and the sky live here too.

#include <string>

#include "platform/engine/Component.h"
#include "platform/widgets/Color.h"

namespace crank {

enum class MeshShape {
  Box,       // centred cube, size = full extents
  Wedge,     // ramp: rises along +Z from height 0 at -z/2 to full height at +z/2; it fills
             // the same centred box as Box, so its bottom face lies at -y/2
  Cylinder,  // axis along local X (wheels), size.x = width, size.y = size.z = diameter
  Sphere,
  Capsule,   // axis along local Y
  Plane      // flat quad in XZ
};

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};
  Vec3 offset{0.0f};  // centre in local space
  Color color = Color::white();
  std::string material;  // surface look by name ("asphalt", "planks", "grass", ...); "": plain colour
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
