#include "app/window/FlatShadows.h"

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

std::optional<float> FlatShadows::groundUnder(const std::vector<DrawItem>& slabs, float x, float z, float below) {
  std::optional<float> best;
  for (const DrawItem& s : slabs) {
    if (s.shape != MeshShape::Box && s.shape != MeshShape::Plane) continue;
    // Only slabs lying flat: their up axis is the world's.
    const Vec3 up = glm::normalize(Vec3(s.model[1]));
    if (up.y < 0.995f) continue;
    const glm::vec4 local = glm::inverse(s.model) * glm::vec4(x, 0.0f, z, 1.0f);
    if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) continue;
    const float topLocal = s.shape == MeshShape::Plane ? 0.0f : 0.5f;
    const float top = (s.model * glm::vec4(local.x, topLocal, local.z, 1.0f)).y;
    if (top > below + kLift) continue;
    if (!best || top > *best) best = top;
  }
  return best;
}

Mat4 FlatShadows::ontoPlane(const Vec3& sunDirection, float height) {
  const Vec3 l = glm::normalize(sunDirection);
  const float dy = std::min(l.y, -0.05f);  // a sun at the horizon would throw shadows forever
  // x' = x - l.x / l.y (y - h), y' = h, z' = z - l.z / l.y (y - h); column-major.
  Mat4 m(1.0f);
  m[1][0] = -l.x / dy;
  m[1][1] = 0.0f;
  m[1][2] = -l.z / dy;
  m[3][0] = l.x / dy * height;
  m[3][1] = height;
  m[3][2] = l.z / dy * height;
  return m;
}

std::vector<DrawItem> FlatShadows::place(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Vec3& eye,
                                         float range) {
  std::vector<DrawItem> slabs, stains;
  for (const DrawItem& d : items)
    if (slab(d)) slabs.push_back(d);
  const Vec3 l = glm::normalize(sunDirection);
  for (const DrawItem& d : items) {
    if (!d.castShadows || d.color.a < 1.0f || slab(d) || d.radius > 4.0f) continue;
    if (glm::length(d.centre - eye) > range) continue;
    auto ground = groundUnder(slabs, d.centre.x, d.centre.z, d.centre.y);
    if (!ground) continue;
    // Where the sun's ray through the shape's middle comes down, the ground may be another
    // slab's (the road beside a deck): take the height there if there is one.
    const Vec3 hit = d.centre + l * ((d.centre.y - *ground) / std::max(-l.y, 0.05f));
    if (auto there = groundUnder(slabs, hit.x, hit.z, d.centre.y)) ground = there;
    DrawItem s = d;
    // A stain shows no facets: round things take the few-sided cylinder (whose axis runs
    // along X like the wheels'), the rest a box.
    const bool round = d.shape == MeshShape::Cylinder || d.shape == MeshShape::Sphere || d.shape == MeshShape::Torus ||
                       d.shape == MeshShape::SpokedWheel;
    s.shape = round ? MeshShape::Cylinder : MeshShape::Box;
    s.lowDetail = true;
    s.model = ontoPlane(l, *ground + kLift) * d.model;
    s.centre = hit;
    stains.push_back(s);
  }
  return stains;
}

}  // namespace crank::app
