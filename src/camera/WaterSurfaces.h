#pragma once
// The tops of the level's water: every drawn shape painted "water" (the fail zones' surfaces,
// the sea around the land), as level rectangles. The follow camera keeps above them: water
// has no collider to stop it, and from below it shows nothing but a pale void.

#include <vector>

#include "platform/engine/Math.h"

namespace crank {

class Runtime;

class WaterSurfaces {
 public:
  void collect(const Runtime& rt);
  bool collected() const { return collected_; }
  // The highest water top over (x, z), or `none` where there is no water.
  float topAt(float x, float z, float none) const;

 private:
  struct Rect {
    Vec3 centre;     // on the top face
    Vec3 along, across;  // level unit axes of the face
    float halfAlong, halfAcross;
  };
  std::vector<Rect> rects_;
  bool collected_ = false;
};

}  // namespace crank
