/*
 * Flattens the scene's visible mesh renderers into draw items that hold their own values, so the
 * list can be sorted and changed without touching the scene.
 */
#include "app/window/SceneDrawList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/ShapeMesh.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

// Applied from right to left: size, offset, then the object's transform. The size therefore does
// not stretch the offset.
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
    if (shapeHasAspect(r->shape)) d.capsuleAspect = ShapeMesh::aspectOf(r->shape, r->size * r->transform().lossyScale());
    out.push_back(d);
  }
  return out;
}

}  // namespace crank::app
