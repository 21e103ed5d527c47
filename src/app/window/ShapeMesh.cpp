#include "app/window/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace crank::app {
namespace {

constexpr float kPi = 3.14159265358979f;

void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void triangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

MeshData box() {
  MeshData m;
  const float h = 0.5f;
  quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // +Z
  quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});  // -Z
  quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});      // +X
  quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});  // -X
  quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});      // +Y
  quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // -Y
  return m;
}

// Height 0 at z = -0.5 rising to 1 at z = +0.5, sitting on y = -0.5 so that the unit box of
// the object bounds it like the other shapes.
MeshData wedge() {
  MeshData m;
  const float h = 0.5f;
  quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});  // bottom
  quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});      // tall back at +Z
  quad(m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // slope
  triangle(m, {h, -h, -h}, {h, h, h}, {h, -h, h});              // +X side
  triangle(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h});           // -X side
  return m;
}

MeshData cylinder(int segments) {
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  auto ring = [&](int i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return Vec2(std::cos(a) * r, std::sin(a) * r);  // (y, z)
  };
  for (int i = 0; i < segments; ++i) {
    const Vec2 p = ring(i), q = ring(i + 1);
    // Side: smooth normals around the axis.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const Vec3 np(0, p.x / r, p.y / r), nq(0, q.x / r, q.y / r);
    m.vertices.push_back({{-h, p.x, p.y}, np});
    m.vertices.push_back({{h, p.x, p.y}, np});
    m.vertices.push_back({{h, q.x, q.y}, nq});
    m.vertices.push_back({{-h, q.x, q.y}, nq});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    triangle(m, {h, 0, 0}, {h, p.x, p.y}, {h, q.x, q.y});    // cap at +X
    triangle(m, {-h, 0, 0}, {-h, q.x, q.y}, {-h, p.x, p.y}); // cap at -X
  }
  return m;
}

// A sphere of diameter 1, or a capsule whose straight middle is `straight` diameters long,
// squeezed into a unit-height box so that size.y gives the full height. The equator ring is
// doubled, one copy for each half. Normals are those of the squeezed mesh, so that the
// renderer's normal matrix turns them back into the true ones after scaling.
MeshData roundShape(float straight, int slices, int stacks) {
  MeshData m;
  const float r = 0.5f;
  const float total = 1.0f + straight;  // height in diameters
  std::vector<std::pair<float, float>> rings;  // (angle from the top, shift along y)
  for (int s = 0; s <= stacks; ++s) {
    const float phi = kPi * static_cast<float>(s) / static_cast<float>(stacks);
    if (s <= stacks / 2) rings.push_back({phi, 0.5f * straight});
    if (s >= stacks / 2) rings.push_back({phi, -0.5f * straight});
  }
  for (auto [phi, shift] : rings) {
    const float y = std::cos(phi) * r;
    const float ring = std::sin(phi) * r;
    for (int i = 0; i <= slices; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const Vec3 n(std::cos(a) * std::sin(phi), std::cos(phi) * total, std::sin(a) * std::sin(phi));
      m.vertices.push_back({{std::cos(a) * ring, (y + shift) / total, std::sin(a) * ring}, glm::normalize(n)});
    }
  }
  const auto row = static_cast<uint32_t>(slices + 1);
  for (uint32_t s = 0; s + 1 < static_cast<uint32_t>(rings.size()); ++s)
    for (uint32_t i = 0; i < static_cast<uint32_t>(slices); ++i) {
      const uint32_t a = s * row + i, b = a + row;
      m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  return m;
}

MeshData plane() {
  MeshData m;
  quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return m;
}

}  // namespace

float ShapeMesh::roundedAspect(float heightOverDiameter) {
  const float a = std::clamp(heightOverDiameter, 1.0f, 20.0f);
  return std::round(a * 4.0f) / 4.0f;
}

MeshData ShapeMesh::make(MeshShape shape, float capsuleAspect, bool lowDetail) {
  const int slices = lowDetail ? 10 : 18, stacks = lowDetail ? 6 : 12;
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Wedge: return wedge();
    case MeshShape::Cylinder: return cylinder(lowDetail ? 10 : 20);
    case MeshShape::Sphere: return roundShape(0.0f, slices, stacks);
    case MeshShape::Capsule: return roundShape(roundedAspect(capsuleAspect) - 1.0f, slices, stacks);
    case MeshShape::Plane: return plane();
  }
  return box();
}

}  // namespace crank::app
