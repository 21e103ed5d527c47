#pragma once
// What a rider sees of the level's volumes, which are never drawn themselves: a finish point
// becomes an arch with a banner in its colour, a checkpoint two flags that flip when passed, a
// speed strip chevrons painted on the road, a drawn fail zone the surface of its water. None
// of it has a collider.

#include "level/LevelDefinition.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;

class LevelMarkers {
 public:
  static constexpr float kPaintLift = 0.03f;  // chevrons float this far over the road

  // Children of the finish volume, so that only the objective in play shows its arch.
  static void gate(Runtime& rt, GameObject& volume, const LevelPiece& piece);
  // The flags stand in `section` at the checkpoint's pose; the volume learns to flip them.
  static GameObject& checkpointFlags(Runtime& rt, Transform& section, GameObject& volume, const LevelPiece& piece);
  static void chevrons(Runtime& rt, GameObject& volume, const LevelPiece& piece);
  static void waterSurface(Runtime& rt, GameObject& volume, const LevelPiece& piece);
};

}  // namespace crank
