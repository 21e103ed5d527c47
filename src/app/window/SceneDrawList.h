#pragma once
// The shapes to draw this frame: every enabled MeshRenderer on an active object, with its
// model matrix (the object's world matrix, then the renderer's offset and size).

#include <vector>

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
  bool lowDetail = false;  // chosen by the renderer from the size on screen
};

class SceneDrawList {
 public:
  static std::vector<DrawItem> collect(const Runtime& rt);
  static Mat4 modelMatrix(const MeshRenderer& r);
};

}  // namespace crank::app
