/*
 * Each pass keeps the old vertices, adds one in the middle of each edge and writes four triangles
 * for one. A single triangle goes from 3 vertices to 6, then 15; with times at 0 the mesh comes
 * back unchanged.
 */
#include "app/window/MeshSubdivision.h"

#include <map>
#include <utility>

namespace crank::app {

MeshData subdivide(const MeshData& mesh, int times) {
  MeshData m = mesh;
  for (int pass = 0; pass < times; ++pass) {
    MeshData next;
    next.vertices = m.vertices;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;  // shared edges stay shared
    auto mid = [&](uint32_t a, uint32_t b) {
      // Sorted, so an edge walked from either end finds the same midpoint.
      const auto key = std::minmax(a, b);
      if (auto it = midpoints.find(key); it != midpoints.end()) return it->second;
      MeshVertex v;
      v.position = 0.5f * (m.vertices[a].position + m.vertices[b].position);
      const Vec3 n = m.vertices[a].normal + m.vertices[b].normal;
      // Opposite normals add up to almost nothing, which cannot be normalised.
      v.normal = glm::length(n) > 1e-6f ? glm::normalize(n) : m.vertices[a].normal;
      next.vertices.push_back(v);
      const auto index = static_cast<uint32_t>(next.vertices.size() - 1);
      midpoints.emplace(key, index);
      return index;
    };
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      const uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
      // Three corner triangles and the middle one, all wound like the original.
      for (uint32_t t : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.indices.push_back(t);
    }
    m = std::move(next);
  }
  return m;
}

}  // namespace crank::app
