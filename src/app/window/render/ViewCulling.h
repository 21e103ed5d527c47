#pragma once
// Which shapes are worth drawing: inside the camera's frustum (a bounding-sphere test against
// its six planes) and, when small, not so far away that they would cover less than a pixel
// or two. The software renderer pays for every triangle set up, even one too small to show.

#include <array>

#include "platform/engine/Math.h"

namespace crank::app {

class ViewCulling {
 public:
  // `pixelsPerUnit`: screen pixels covered by one metre at one metre's distance.
  ViewCulling(const Mat4& viewProj, const Vec3& eye, float pixelsPerUnit, float minPixels);
  bool inFrustum(const Vec3& centre, float radius) const;
  bool bigEnough(const Vec3& centre, float radius) const;
  bool visible(const Vec3& centre, float radius) const { return bigEnough(centre, radius) && inFrustum(centre, radius); }
  // On-screen radius in pixels.
  float pixels(const Vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;
  Vec3 eye_;
  float pixelsPerUnit_, minPixels_;
};

}  // namespace crank::app
