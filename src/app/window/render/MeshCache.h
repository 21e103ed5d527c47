#pragma once
// GPU buffers of the shape meshes, made on first use and kept for the whole run.

#include <map>
#include <tuple>

#include "app/window/gl/GlApi.h"
#include "platform/render/MeshRenderer.h"

namespace crank::app {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  long long triangles() const { return indexCount / 3; }
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // capsuleAspect matters only for capsules (see ShapeMesh).
  const GpuMesh& get(MeshShape shape, float capsuleAspect = 2.0f, bool lowDetail = false);
  size_t size() const { return meshes_.size(); }

 private:
  std::map<std::tuple<int, float, bool>, GpuMesh> meshes_;
};

}  // namespace crank::app
