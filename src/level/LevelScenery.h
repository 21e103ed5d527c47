#pragma once
// The land around a level, to the horizon: ground that runs on past the track, hills, trees,
// rocks, fences, far mountains or a skyline and clouds, in the look of the level's
// environment. Only shapes to look at: nothing here has a collider, so the ride is the same
// with or without it.
//
// It sits on the level's root and builds when the root first wakes, so only the level being
// played pays for its scenery, not the dozens the gameplay scene builds and throws away.

#include "level/LevelDefinition.h"
#include "platform/engine/Component.h"

namespace crank {

class GameObject;

// The floor plan of a level in its own coordinates: what the track covers and the height of
// its lowest big surface (a field, or the water under the roads).
struct SceneryArea {
  float minX = -50.0f, maxX = 50.0f, minZ = -50.0f, maxZ = 250.0f;
  float floor = -0.6f;
  bool floorIsWater = false;

  static SceneryArea of(const LevelDefinition& level);
};

class LevelScenery : public Component {
 public:
  static constexpr float kShoreHeight = 0.35f;  // land stands this far above a level's water
  static constexpr float kWorldReach = 3000.0f;  // ground runs this far from the track, past the fog

  LevelEnvironment environment = LevelEnvironment::Park;
  SceneryArea area;
  unsigned seed = 1;

  // Adds the scenery component to a level's (inactive) root.
  static LevelScenery& attach(GameObject& root, const LevelDefinition& level);
  void Awake() override;

  GameObject* built() const { return built_; }

 private:
  GameObject* built_ = nullptr;
};

}  // namespace crank
