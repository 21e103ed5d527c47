/*
 * Reduces a level definition to a floor plan and passes it, with a look and a seed, to
 * SceneryLooks. SceneryArea::of folds pieces, start and finish points into one Extent and picks a
 * floor height along the way. attach stores the results on the root's component, and Awake later
 * reads them to build under a holder object.
 */
#include "level/LevelScenery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "level/SceneryLooks.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {

constexpr float kBigSurface = 600.0f;  // square metres: a field or a lake, not a road

// Starts inside out, so the first add replaces all four bounds.
struct Extent {
  float minX = std::numeric_limits<float>::max(), maxX = -std::numeric_limits<float>::max();
  float minZ = std::numeric_limits<float>::max(), maxZ = -std::numeric_limits<float>::max();
  bool empty() const { return minX > maxX; }
  void add(const Vec3& centre, const Vec3& size, float yawDegrees) {
    const float y = yawDegrees * math::kPi / 180.0f;
    const float c = std::fabs(std::cos(y)), s = std::fabs(std::sin(y));
    // Half sides of the axis-aligned box around the turned piece: 10 by 40 at 90 degrees yaw gives
    // hx 20 and hz 5. Pitch and roll are ignored.
    const float hx = 0.5f * (c * size.x + s * size.z), hz = 0.5f * (s * size.x + c * size.z);
    minX = std::min(minX, centre.x - hx);
    maxX = std::max(maxX, centre.x + hx);
    minZ = std::min(minZ, centre.z - hz);
    maxZ = std::max(maxZ, centre.z + hz);
  }
};

bool isWater(const LevelPiece& p, const std::string& section) {
  return p.material == "water" || (section == "failZones" && p.visible);
}

}  // namespace

SceneryArea SceneryArea::of(const LevelDefinition& level) {
  Extent e;
  float floor = std::numeric_limits<float>::max(), lowestRoad = std::numeric_limits<float>::max();
  bool water = false;
  for (const LevelSection& s : level.sections) {
    if (s.name == "slopes" || s.name == "speedZones" || s.name == "props") continue;
    for (const LevelPiece& p : s.pieces) {
      // Invisible fail zones still widen the extent, though they can't become the floor.
      if (!p.visible && s.name != "failZones") continue;
      e.add(p.position, p.size, p.rotation.y);
      const float top = p.position.y + 0.5f * p.size.y;
      if (s.name == "track") lowestRoad = std::min(lowestRoad, top);
      if ((s.name == "track" || s.name == "failZones") && p.visible && p.size.x * p.size.z >= kBigSurface &&
          top < floor) {
        floor = top;
        water = isWater(p, s.name);
      }
    }
  }
  // Keeps the extent valid for a level without pieces: 8 m each way around the start.
  e.add(level.start.position, Vec3(16.0f), 0.0f);
  for (const LevelObjective& o : level.objectives)
    if (o.finishPoint) e.add(o.finishPoint->position, o.finishPoint->size, o.finishPoint->rotation.y);

  SceneryArea a;
  a.minX = e.minX;
  a.maxX = e.maxX;
  a.minZ = e.minZ;
  a.maxZ = e.maxZ;
  // Still at its starting value when no visible surface was big enough.
  if (floor < std::numeric_limits<float>::max()) {
    a.floor = floor;
    a.floorIsWater = water;
  } else if (lowestRoad < std::numeric_limits<float>::max()) {
    a.floor = lowestRoad - 0.6f;  // roads on their own: the land lies a little below them
  }
  return a;
}

LevelScenery& LevelScenery::attach(GameObject& root, const LevelDefinition& level) {
  auto& s = root.AddComponent<LevelScenery>();
  // These must be set before the root wakes, since Awake builds from them.
  s.environment = level.environment;
  s.area = SceneryArea::of(level);
  // Level 2 gives 15855; unsigned arithmetic wraps instead of overflowing.
  s.seed = 7919u * static_cast<unsigned>(level.number()) + 17u;
  return s;
}

void LevelScenery::Awake() {
  if (built_) return;
  GameObject& holder = runtime().CreateObject("Scenery", &transform());
  SceneryLooks::build(runtime(), holder.transform(), environment, area, seed);
  built_ = &holder;
}

}  // namespace crank
