/*
 * Builds either a convex hull of the vertices or an exact triangle mesh, with every vertex scaled
 * first. A moving body gets the hull whatever `convex` says, and so does a mesh with no full
 * triangle.
 */
#include "platform/physics/MeshCollider.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"

namespace crank {

Collider::Shape MeshCollider::makeShape(const Vec3& scale, bool forBody) const {
  Shape s;
  // Integer division drops leftover indices: 7 indices make 2 triangles.
  const size_t triangleCount = triangles.size() / 3;
  bool useHull = convex || forBody;
  if (!useHull && triangleCount == 0) useHull = true;
  if (useHull) {
    if (!convex && forBody)
      Log::warning("MeshCollider on '" + gameObject().name() +
                   "' belongs to a moving body: using its convex hull");
    auto hull = std::make_unique<btConvexHullShape>();
    std::vector<btVector3> points;
    for (const Vec3& v : vertices) points.push_back(bt::toBt(v * scale));
    // With no vertices, a single point at the origin keeps the hull from being empty.
    if (points.empty()) points.emplace_back(0, 0, 0);
    // Bullet grows a hull by its collision margin; shrink the points by as much first, so that
    // the surface lies where the vertices say (a ramp as high as it is drawn).
    btConvexHullComputer shrunk;
    const btScalar margin = hull->getMargin();
    // Fewer than four points enclose no volume, so they skip the shrinking; a shrink result of
    // zero or less also takes the plain path below.
    if (points.size() >= 4 &&
        shrunk.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), margin,
                       0.25f) > 0) {
      // Passing false puts off the bounds update, done once after the loops.
      for (int i = 0; i < shrunk.vertices.size(); ++i) hull->addPoint(shrunk.vertices[i], false);
    } else {
      for (const btVector3& p : points) hull->addPoint(p, false);
      hull->setMargin(0.0f);  // flat or tiny: no room to shrink
    }
    hull->recalcLocalAabb();
    s.shape = std::move(hull);
    return s;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  const int n = static_cast<int>(vertices.size());
  for (size_t t = 0; t < triangleCount; ++t) {
    const int a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // bad index: skip
    mesh->addTriangle(bt::toBt(vertices[a] * scale), bt::toBt(vertices[b] * scale),
                      bt::toBt(vertices[c] * scale));
  }
  if (mesh->getNumTriangles() == 0) {
    Log::warning("MeshCollider on '" + gameObject().name() + "' has no valid triangles");
    // A degenerate triangle at the origin, so the tree below is not built over an empty mesh.
    mesh->addTriangle(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));
  }
  s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  // The shape keeps a raw pointer to the triangle data, so both travel together in s; moving the
  // unique_ptr leaves the data's address unchanged.
  s.mesh = std::move(mesh);
  return s;
}

float MeshCollider::volume(const Vec3& scale) const {
  if (vertices.empty()) return 0.0f;
  // Scaling before taking min and max keeps the extents positive even for a mirrored scale.
  Vec3 lo = vertices[0] * scale, hi = lo;
  for (const Vec3& v : vertices) {
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  // The bounding box stands in for the true volume, so a ramp filling half its box counts double.
  const Vec3 e = hi - lo;
  return e.x * e.y * e.z;
}

}  // namespace crank
