#include "app/window/SceneDrawList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Runtime.h"

namespace crank::app {

Mat4 SceneDrawList::modelMatrix(const MeshRenderer& r) {
  return r.transform().localToWorldMatrix() * glm::translate(Mat4(1.0f), r.offset) *
         glm::scale(Mat4(1.0f), r.size);
}

std::vector<DrawItem> SceneDrawList::collect(const Runtime& rt) {
  std::vector<DrawItem> out;
  for (MeshRenderer* r : rt.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || r->color.a <= 0.0f) continue;
    DrawItem d;
    d.shape = r->shape;
    d.model = modelMatrix(*r);
    d.color = r->color;
    if (r->shape == MeshShape::Capsule) {
      const Vec3 s = r->size * r->transform().lossyScale();
      d.capsuleAspect = std::abs(s.y) / std::max(1e-4f, std::max(std::abs(s.x), std::abs(s.z)));
    }
    out.push_back(d);
  }
  return out;
}

}  // namespace crank::app
