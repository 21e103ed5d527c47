/*
 * Uploads a shape's mesh to GPU buffers on its first request and returns the stored entry for
 * later ones. A request is reduced to a key; a miss builds the mesh data and fills a vertex array.
 * Destruction needs the GL context too.
 */
#include "app/window/render/MeshCache.h"

#include <cstddef>

#include "app/window/render/ShapeMesh.h"

namespace crank::app {

MeshCache::~MeshCache() {
  for (auto& [key, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const GpuMesh& MeshCache::get(MeshShape shape, float capsuleAspect, bool lowDetail) {
  const float aspect = shapeHasAspect(shape) ? ShapeMesh::roundedAspect(capsuleAspect) : 0.0f;
  const bool round = shape != MeshShape::Box && shape != MeshShape::Wedge && shape != MeshShape::Plane;
  // Box, wedge and plane drop lowDetail here, so both detail levels share one entry.
  const auto key = std::make_tuple(static_cast<int>(shape), aspect, lowDetail && round);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;

  const MeshData data = ShapeMesh::make(shape, aspect, std::get<2>(key));
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // This binding is recorded in the bound vertex array, so m.vao must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  // Map entries stay put, so returned references survive later insertions.
  return meshes_.emplace(key, m).first->second;
}

}  // namespace crank::app
