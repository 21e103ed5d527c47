/*
 * Turns the scene's mesh renderers into a flat list of draw items, rebuilt on each call. Hidden,
 * fully transparent and trigger shapes drop out first; culling and sorting are left to the caller.
 */
#include "app/window/render/SceneDrawList.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/ShapeMesh.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"

namespace crank::app {
namespace {

bool isTriggerVolume(const GameObject& o) {
  for (const Collider* c : o.GetComponents<Collider>())
    if (c->isTrigger) return true;
  return false;
}

}  // namespace

Mat4 SceneDrawList::modelMatrix(const MeshRenderer& r) {
  return r.transform().localToWorldMatrix() * glm::translate(Mat4(1.0f), r.offset) *
         glm::scale(Mat4(1.0f), r.size);
}

std::vector<DrawItem> SceneDrawList::collect(const Runtime& rt) {
  std::vector<DrawItem> out;
  for (MeshRenderer* r : rt.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || r->color.a <= 0.0f || isTriggerVolume(r->gameObject())) continue;
    DrawItem d;
    d.key = r;
    d.shape = r->shape;
    d.model = modelMatrix(*r);
    d.color = r->color;
    d.surface = SurfaceMaterial::of(r->material);
    d.castShadows = r->castShadows && SurfaceMaterial::castsShadow(d.surface);
    d.centre = Vec3(d.model[3]);
    // Column lengths give the scale along each axis whatever the rotation. Half the diagonal
    // reaches a unit cube's corners: axes 2, 1 and 2 give length 3, radius 1.5.
    const Vec3 axes(glm::length(Vec3(d.model[0])), glm::length(Vec3(d.model[1])), glm::length(Vec3(d.model[2])));
    d.radius = 0.5f * glm::length(axes);
    // Measured with the object's scale included, since that changes the proportions too.
    if (shapeHasAspect(r->shape)) d.capsuleAspect = ShapeMesh::aspectOf(r->shape, r->size * r->transform().lossyScale());
    out.push_back(d);
  }
  return out;
}

}  // namespace crank::app
