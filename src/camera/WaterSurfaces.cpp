/*
 * Gathers the level's water into flat rectangles once, then answers height queries from that list.
 * collect replaces the whole list, so topAt reflects the scene as it stood at the last collect.
 */
#include "camera/WaterSurfaces.h"

#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

namespace {

// An axis pointing nearly straight up has no level direction left; the fixed x axis stands in and
// avoids dividing by almost zero.
Vec3 level(const Vec3& v) {
  const Vec3 flat(v.x, 0.0f, v.z);
  const float n = glm::length(flat);
  return n > 1e-5f ? flat / n : Vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

void WaterSurfaces::collect(const Runtime& rt) {
  rects_.clear();
  collected_ = true;
  for (const MeshRenderer* r : rt.FindObjectsOfType<MeshRenderer>()) {
    if (r->material != "water") continue;
    const Transform& t = r->transform();
    const Vec3 scale = t.lossyScale();
    const float topY = r->shape == MeshShape::Plane ? 0.0f : r->size.y * 0.5f;
    Rect rect;
    rect.centre = t.transformPoint(r->offset + Vec3(0.0f, topY, 0.0f));
    rect.along = level(t.transformDirection(Vec3(1.0f, 0.0f, 0.0f)));
    rect.across = level(t.transformDirection(Vec3(0.0f, 0.0f, 1.0f)));
    rect.halfAlong = 0.5f * r->size.x * std::fabs(scale.x);
    rect.halfAcross = 0.5f * r->size.z * std::fabs(scale.z);
    rects_.push_back(rect);
  }
}

float WaterSurfaces::topAt(float x, float z, float none) const {
  float top = none;
  bool any = false;
  for (const Rect& r : rects_) {
    const Vec3 d(x - r.centre.x, 0.0f, z - r.centre.z);
    if (std::fabs(glm::dot(d, r.along)) > r.halfAlong || std::fabs(glm::dot(d, r.across)) > r.halfAcross) continue;
    // The first hit counts even below `none`: with none 0 and water at -3, the result is -3.
    if (!any || r.centre.y > top) top = r.centre.y;
    any = true;
  }
  return top;
}

}  // namespace crank
