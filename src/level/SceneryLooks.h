#pragma once
// How each environment dresses the land around a level (see LevelScenery).

#include "level/LevelScenery.h"

namespace crank {

class Runtime;
class Transform;

class SceneryLooks {
 public:
  static void build(Runtime& rt, Transform& parent, LevelEnvironment look, const SceneryArea& area, unsigned seed);
};

}  // namespace crank
