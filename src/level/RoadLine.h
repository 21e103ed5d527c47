#pragma once
// The level's riding line in world coordinates, kept on the level's root for what needs the way
// along the road while riding (bringing a rider who left it back onto it). It is the level
// file's route, else the start and the finish points in order.

#include <optional>
#include <vector>

#include "level/LevelDefinition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crank {

class GameObject;

class RoadLine : public Component {
 public:
  std::vector<Vec3> points;

  static std::vector<Vec3> of(const LevelDefinition& level);
  static RoadLine& attach(GameObject& root, const LevelDefinition& level);

  // Metres along the line (on the ground plane) of the line's point nearest to `at`; none
  // for a line of fewer than two points.
  std::optional<float> nearest(const Vec3& at) const;
  Vec3 pointAt(float along) const;      // clamped to the line
  Vec3 directionAt(float along) const;  // unit, on the ground plane
  float length() const;
};

}  // namespace crank
