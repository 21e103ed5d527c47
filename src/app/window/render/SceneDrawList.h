#pragma once
// The shapes to draw this frame: every enabled MeshRenderer on an active object, with its
// model matrix (the object's world matrix, then the renderer's offset and size), its surface
// and its bounding sphere. Trigger volumes are never drawn: they are places the game
// watches, not things in the world, and what marks them (a gate, a flag) is its own shape.

#include <vector>

#include "app/window/render/SurfaceMaterial.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace crank {
class Runtime;
}

namespace crank::app {

struct DrawItem {
  MeshShape shape = MeshShape::Box;
  float capsuleAspect = 2.0f;
  Mat4 model{1.0f};
  Color color;
  Surface surface = Surface::Plain;
  bool castShadows = true;
  Vec3 centre{0.0f};
  float radius = 0.5f;     // bounding sphere, metres
  bool lowDetail = false;  // chosen by the renderer from the size on screen
  const void* key = nullptr;  // the same for one shape from frame to frame
};

class SceneDrawList {
 public:
  static std::vector<DrawItem> collect(const Runtime& rt);
  static Mat4 modelMatrix(const MeshRenderer& r);
};

}  // namespace crank::app
