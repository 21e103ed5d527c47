#pragma once
// The Low setting's shadows: no shadow map, but each small shape near the eye squashed along
// the sun's rays onto the top of the slab (ground, road, deck) under it and drawn there as a
// dark see-through stain. The shapes keep their outlines, so a bike in the air still shows
// where it will land. Slabs and ramps' slopes take the stains, tilted or not; what no slab or
// slope covers (walls, the shapes themselves) stays unshadowed.

#include <optional>
#include <vector>

#include "app/window/render/SceneDrawList.h"

namespace crank::app {

class FlatShadows {
 public:
  // Slabs are the flat, wide shapes that take shadows; everything else may cast them.
  static bool slab(const DrawItem& d);
  // A slab's top face as a plane: points p with dot(normal, p) = offset.
  struct Plane {
    Vec3 normal{0, 1, 0};
    float offset = 0.0f;
    float heightAt(float x, float z) const { return (offset - normal.x * x - normal.z * z) / normal.y; }
  };
  // A face that takes stains: its plane, and the matrix into its shape's unit box.
  struct Receiver {
    Plane top;
    Mat4 toLocal{1.0f};
  };
  // The slabs' tops and the ramps' slopes among `items`, walls and steep faces left out.
  static std::vector<Receiver> receiversOf(const std::vector<DrawItem>& items);
  // The top of the highest receiver under (x, z) no higher than `below` there.
  static std::optional<Plane> groundUnder(const std::vector<Receiver>& receivers, float x, float z, float below);
  // The matrix that moves a point along `sunDirection` onto the plane.
  static Mat4 ontoPlane(const Vec3& sunDirection, const Plane& plane);
  // Model matrices of the stains for the casters among `items` within `range` of the eye.
  static std::vector<DrawItem> place(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Vec3& eye,
                                     float range);
};

}  // namespace crank::app
