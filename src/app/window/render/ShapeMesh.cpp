#include "app/window/render/ShapeMesh.h"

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

// A ring around local X: a profile of (x, r) points with outward (x, r) normals swept about
// the axis in `steps` sections; a closed profile also joins its last point to its first.
struct ProfilePoint {
  Vec2 at, normal;
};

void sweep(MeshData& m, const std::vector<ProfilePoint>& profile, int steps, bool closed) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  const auto ring = static_cast<uint32_t>(profile.size());
  for (int i = 0; i <= steps; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
    const float c = std::cos(a), s = std::sin(a);
    for (const ProfilePoint& p : profile)
      m.vertices.push_back({{p.at.x, p.at.y * c, p.at.y * s}, glm::normalize(Vec3(p.normal.x, p.normal.y * c, p.normal.y * s))});
  }
  const uint32_t edges = closed ? ring : ring - 1;
  for (uint32_t i = 0; i < static_cast<uint32_t>(steps); ++i)
    for (uint32_t k = 0; k < edges; ++k) {
      const uint32_t k2 = (k + 1) % ring;
      const uint32_t a = base + i * ring + k, b = base + i * ring + k2;
      const uint32_t c = a + ring, d = b + ring;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
}

// Outer diameter 1 round local X; the section fills x -0.5..0.5 and is 1/aspect deep, so
// that scaling x by the width and y, z by the diameter makes it round.
MeshData torus(float aspect, int steps, int sides) {
  MeshData m;
  const float depth = 0.5f / std::max(aspect, 1.0f);  // half the section's radial depth
  const float centre = 0.5f - depth;
  std::vector<ProfilePoint> profile;
  for (int k = 0; k < sides; ++k) {
    const float v = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
    const float sx = std::sin(v), cr = std::cos(v);
    profile.push_back({{0.5f * sx, centre + depth * cr}, glm::normalize(Vec2(sx * depth, cr * 0.5f))});
  }
  sweep(m, profile, steps, true);
  return m;
}

// A flat-sided box section swept round the axis: the rim and the hub shell.
void band(MeshData& m, float halfWidth, float inner, float outer, int steps) {
  const float w = halfWidth;
  // Corners doubled so that each face gets its own normal.
  sweep(m, {{{-w, outer}, {0, 1}}, {{w, outer}, {0, 1}}}, steps, false);
  sweep(m, {{{w, outer}, {1, 0}}, {{w, inner}, {1, 0}}}, steps, false);
  sweep(m, {{{w, inner}, {0, -1}}, {{-w, inner}, {0, -1}}}, steps, false);
  sweep(m, {{{-w, inner}, {-1, 0}}, {{-w, outer}, {-1, 0}}}, steps, false);
}

// A thin four-sided bar between two points, its sides facing `side` and across it.
void bar(MeshData& m, Vec3 a, Vec3 b, Vec3 side, float halfSide, float halfAcross) {
  const Vec3 along = glm::normalize(b - a);
  const Vec3 s = glm::normalize(side - along * glm::dot(side, along)) * halfSide;
  const Vec3 t = glm::normalize(glm::cross(s, along)) * halfAcross;
  quad(m, a + s - t, b + s - t, b + s + t, a + s + t);
  quad(m, a - s + t, b - s + t, b - s - t, a - s - t);
  quad(m, a + s + t, b + s + t, b - s + t, a - s + t);
  quad(m, a - s - t, b - s - t, b + s - t, a + s - t);
}

// Rim diameter 1 round local X, hub across the full width, spokes laced from alternate hub
// flanges to the middle of the rim.
MeshData spokedWheel(int spokes, int steps) {
  MeshData m;
  constexpr float kRimHalfWidth = 0.14f, kRimDepth = 0.045f, kHubRadius = 0.035f, kFlange = 0.055f;
  band(m, kRimHalfWidth, 0.5f - kRimDepth, 0.5f, steps);
  band(m, 0.5f, 0.0f, kHubRadius, 12);
  for (int i = 0; i < spokes; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(spokes);
    const float side = i % 2 == 0 ? 0.4f : -0.4f;
    // Tangent spokes: each leaves the hub a little ahead of or behind the point it reaches.
    const float lead = (i / 2) % 2 == 0 ? 0.35f : -0.35f;
    const Vec3 hub(side, kFlange * std::cos(a - lead), kFlange * std::sin(a - lead));
    const Vec3 rim(0.0f, (0.5f - kRimDepth) * std::cos(a), (0.5f - kRimDepth) * std::sin(a));
    bar(m, hub, rim, Vec3(1, 0, 0), 0.03f, 0.004f);
  }
  return m;
}

// Length 1 along local Y, diameter 1, capped.
MeshData tube(int sides) {
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vec3 p(std::cos(a0) * r, 0, std::sin(a0) * r), q(std::cos(a1) * r, 0, std::sin(a1) * r);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({p + Vec3(0, -h, 0), p / r});
    m.vertices.push_back({p + Vec3(0, h, 0), p / r});
    m.vertices.push_back({q + Vec3(0, h, 0), q / r});
    m.vertices.push_back({q + Vec3(0, -h, 0), q / r});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    triangle(m, {0, h, 0}, q + Vec3(0, h, 0), p + Vec3(0, h, 0));
    triangle(m, {0, -h, 0}, p + Vec3(0, -h, 0), q + Vec3(0, -h, 0));
  }
  return m;
}

MeshData plane() {
  MeshData m;
  quad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
  return m;
}

}  // namespace

float ShapeMesh::aspectOf(MeshShape shape, const Vec3& scaledSize) {
  const Vec3 s = glm::abs(scaledSize);
  if (shape == MeshShape::Torus) return std::max(s.y, s.z) / std::max(1e-4f, s.x);
  return s.y / std::max(1e-4f, std::max(s.x, s.z));
}

float ShapeMesh::roundedAspect(float heightOverDiameter) {
  const float a = std::clamp(heightOverDiameter, 1.0f, 20.0f);
  return std::round(a * 4.0f) / 4.0f;
}

MeshData ShapeMesh::make(MeshShape shape, float capsuleAspect, bool lowDetail) {
  // The coarse round mesh (96 triangles) is for shapes under 40 px across and for shadows:
  // at that size eight facets around read as round, and every triangle costs the software
  // renderer its setup whatever its size.
  const int slices = lowDetail ? 8 : 18, stacks = lowDetail ? 5 : 12;
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Wedge: return wedge();
    case MeshShape::Cylinder: return cylinder(lowDetail ? 10 : 20);
    case MeshShape::Sphere: return roundShape(0.0f, slices, stacks);
    case MeshShape::Capsule: return roundShape(roundedAspect(capsuleAspect) - 1.0f, slices, stacks);
    case MeshShape::Plane: return plane();
    case MeshShape::Torus: return torus(roundedAspect(capsuleAspect), lowDetail ? 16 : 36, lowDetail ? 6 : 10);
    case MeshShape::SpokedWheel: return spokedWheel(lowDetail ? 12 : 28, lowDetail ? 16 : 36);
    case MeshShape::Tube: return tube(lowDetail ? 6 : 10);
  }
  return box();
}

}  // namespace crank::app
