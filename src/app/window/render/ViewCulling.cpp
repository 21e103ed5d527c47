/*
 * Judges bounding spheres against six frustum planes and a least on-screen size, both worked out
 * from the camera given at construction, so a moved camera needs a new object.
 */
#include "app/window/render/ViewCulling.h"

#include <algorithm>

namespace crank::app {

ViewCulling::ViewCulling(const Mat4& m, const Vec3& eye, float pixelsPerUnit, float minPixels)
    : eye_(eye), pixelsPerUnit_(pixelsPerUnit), minPixels_(minPixels) {
  // Rows of the clip matrix combined give the planes (Gribb and Hartmann).
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  // Unit normals make the plane equation a distance in world units, which inFrustum compares with
  // the radius.
  for (auto& p : planes_) p /= std::max(glm::length(Vec3(p)), 1e-6f);
}

bool ViewCulling::inFrustum(const Vec3& c, float radius) const {
  // Normals point inwards, so a sphere wholly behind one plane is out.
  for (const auto& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
  return true;
}

float ViewCulling::pixels(const Vec3& c, float radius) const {
  // Measured to the sphere's near side; with the eye inside it, the clamp gives a huge size, so it
  // is kept.
  const float d = std::max(glm::length(c - eye_) - radius, 1e-3f);
  return radius * pixelsPerUnit_ / d;
}

bool ViewCulling::bigEnough(const Vec3& c, float radius) const { return pixels(c, radius) >= minPixels_; }

}  // namespace crank::app
