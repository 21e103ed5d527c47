#pragma once
// A shape from a triangle list: track pieces as exact static triangle meshes, or (with
// `convex`) the convex hull of the vertices, which moving bodies need.

#include <vector>

#include "platform/physics/Collider.h"

namespace crank {

class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // three vertex indices per triangle
  bool convex = false;

 protected:
  Shape makeShape(const Vec3& scale, bool forBody) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace crank
