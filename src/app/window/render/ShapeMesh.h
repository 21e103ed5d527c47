#pragma once
// The triangle meshes of the MeshRenderer shapes, in unit size, centred as the shapes say:
// the renderer scales them by the renderer's size. Faces wind counter-clockwise seen from
// outside; normals point outwards.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"

namespace crank::app {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

class ShapeMesh {
 public:
  // A capsule's caps would squash under a non-uniform scale, so its mesh depends on the
  // ratio of height to diameter; the other shapes ignore the argument.
  // `lowDetail` gives round shapes fewer facets, for things far away.
  static MeshData make(MeshShape shape, float capsuleAspect = 2.0f, bool lowDetail = false);
  // Capsule and torus aspect ratios are rounded so that similar shapes share one mesh.
  static float roundedAspect(float heightOverDiameter);
  // The ratio a shape's mesh is made for, from its scaled size: a capsule's height over its
  // diameter, a torus's diameter over its section width.
  static float aspectOf(MeshShape shape, const Vec3& scaledSize);
};

}  // namespace crank::app
