#pragma once
// The Low setting's shadows: no shadow map, but each small shape near the eye squashed along
// the sun's rays onto the top of the slab (ground, road, deck) under it and drawn there as a
// dark see-through stain. The shapes keep their outlines, so a bike in the air still shows
// where it will land; what the slab does not reach (ramps' slopes, the shapes themselves)
// stays unshadowed.

#include <optional>
#include <vector>

#include "app/window/SceneDrawList.h"

namespace crank::app {

class FlatShadows {
 public:
  // Slabs are the flat, wide shapes that take shadows; everything else may cast them.
  static bool slab(const DrawItem& d);
  // The height of the highest slab top under (x, z) that lies no higher than `below`.
  static std::optional<float> groundUnder(const std::vector<DrawItem>& slabs, float x, float z, float below);
  // The matrix that moves a point along `sunDirection` onto the plane y = height.
  static Mat4 ontoPlane(const Vec3& sunDirection, float height);
  // Model matrices of the stains for the casters among `items` within `range` of the eye.
  static std::vector<DrawItem> place(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Vec3& eye,
                                     float range);
};

}  // namespace crank::app
