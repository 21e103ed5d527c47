#include "app/window/render/FlatShadows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace crank::app {
namespace {

constexpr float kLift = 0.02f;  // over the slab, so that the stain does not fight its depth

}  // namespace

// Slabs (the ground, roads, decks) would fill the whole shadow and shade only what lies under
// them, where nobody looks: they receive shadows but do not cast them.
bool FlatShadows::slab(const DrawItem& d) {
  if (d.shape == MeshShape::Plane) return true;
  float a = glm::length(Vec3(d.model[0])), b = glm::length(Vec3(d.model[1])), c = glm::length(Vec3(d.model[2]));
  if (a > b) std::swap(a, b);  // sorted: a <= b <= c
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
  return b > 3.0f && a < 0.2f * b;
}

std::vector<FlatShadows::Receiver> FlatShadows::receiversOf(const std::vector<DrawItem>& items) {
  std::vector<Receiver> out;
  for (const DrawItem& s : items) {
    if (s.shape != MeshShape::Wedge && !slab(s)) continue;
    // The top face in the shape's own unit box: a box's or a plane's lid, a ramp's slope.
    Vec3 normal(0, 1, 0), point(0, 0.5f, 0);
    if (s.shape == MeshShape::Plane) point = Vec3(0.0f);
    else if (s.shape == MeshShape::Wedge) normal = Vec3(0, 1, -1), point = Vec3(0.0f);
    else if (s.shape != MeshShape::Box) continue;
    const Vec3 up = glm::normalize(glm::transpose(glm::inverse(glm::mat3(s.model))) * normal);
    if (up.y < 0.5f) continue;
    out.push_back({{up, glm::dot(up, Vec3(s.model * glm::vec4(point, 1)))}, glm::inverse(s.model)});
  }
  return out;
}

std::optional<FlatShadows::Plane> FlatShadows::groundUnder(const std::vector<Receiver>& receivers, float x, float z,
                                                           float below) {
  const Receiver* best = nullptr;
  float bestHeight = 0.0f;
  for (const Receiver& r : receivers) {
    const float y = r.top.heightAt(x, z);
    if (y > below + kLift || (best && y <= bestHeight)) continue;
    const glm::vec4 local = r.toLocal * glm::vec4(x, y, z, 1.0f);
    if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) continue;
    best = &r;
    bestHeight = y;
  }
  if (!best) return std::nullopt;
  return best->top;
}

Mat4 FlatShadows::ontoPlane(const Vec3& sunDirection, const Plane& plane) {
  const Vec3 l = glm::normalize(sunDirection);
  const Vec3& n = plane.normal;
  // A sun grazing the plane would throw shadows forever.
  const float along = std::min(glm::dot(n, l), -0.05f);
  // p' = p - l (dot(n, p) - offset) / dot(n, l); column-major.
  Mat4 m(1.0f);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) m[c][r] -= l[r] * n[c] / along;
  for (int r = 0; r < 3; ++r) m[3][r] = l[r] * plane.offset / along;
  return m;
}

std::vector<DrawItem> FlatShadows::place(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Vec3& eye,
                                         float range) {
  const std::vector<Receiver> floors = receiversOf(items);
  std::vector<DrawItem> stains;
  const Vec3 l = glm::normalize(sunDirection);
  for (const DrawItem& d : items) {
    if (!d.castShadows || d.color.a < 1.0f || slab(d) || d.radius > 4.0f) continue;
    if (glm::length(d.centre - eye) > range) continue;
    auto ground = groundUnder(floors, d.centre.x, d.centre.z, d.centre.y);
    if (!ground) continue;
    // Where the sun's ray through the shape's middle comes down, the ground may be another
    // slab's (the road beside a deck): take that one if there is one.
    auto hitOn = [&](const Plane& p) {
      const float along = std::min(glm::dot(p.normal, l), -0.05f);
      return d.centre - l * ((glm::dot(p.normal, d.centre) - p.offset) / along);
    };
    Vec3 hit = hitOn(*ground);
    if (auto there = groundUnder(floors, hit.x, hit.z, d.centre.y)) {
      ground = there;
      hit = hitOn(*ground);
    }
    ground->offset += kLift;
    DrawItem s = d;
    // A stain shows no facets: round things take the few-sided cylinder (whose axis runs
    // along X like the wheels'), the rest a box.
    const bool round = d.shape == MeshShape::Cylinder || d.shape == MeshShape::Sphere || d.shape == MeshShape::Torus ||
                       d.shape == MeshShape::SpokedWheel;
    s.shape = round ? MeshShape::Cylinder : MeshShape::Box;
    s.lowDetail = true;
    s.model = ontoPlane(l, *ground) * d.model;
    s.centre = hit;
    stains.push_back(s);
  }
  return stains;
}

}  // namespace crank::app
