#pragma once
// A shape that is only looked at: a MeshRenderer on its own object and nothing else, so that
// markers and scenery never touch the physics of the ride.

#include <string>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;

struct VisualShapeLook {
  MeshShape shape = MeshShape::Box;
  Vec3 position{0.0f};
  Vec3 size{1.0f};
  Color color = Color::white();
  std::string material;
  Vec3 rotation{0.0f};  // Euler degrees
  bool castShadows = true;
};

GameObject& visualShape(Runtime& rt, Transform* parent, const std::string& name, const VisualShapeLook& look);

}  // namespace crank
