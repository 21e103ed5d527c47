#pragma once
// Where a restarted bike stands when its rider has left the road (a verge, a field, a rail's
// foot, a prop): on the road at the nearest point of the level's line behind him, heading
// along it. On the road he stands up where he lies, as always.

#include <optional>

#include "platform/bicycle/BicycleModel.h"

namespace crank {

class Runtime;
struct RaycastHit;

class BackOntoRoad {
 public:
  static constexpr float kFirstStepBack = 1.0f;  // metres behind the rider's point of the line
  static constexpr float kStep = 2.0f;           // further back until road is found
  static constexpr float kFurthestBack = 80.0f;

  // None when the bike lies on the road (or the level has no line).
  static std::optional<BicycleModel::RestartSpot> spotFor(Runtime& rt, const Vec3& at,
                                                          const Rigidbody* bike);
  // A surface a bike rides on: the track's roads, decks and ramps, not its grass, sand or water,
  // and flat enough to stand on.
  static bool isRoad(const RaycastHit& hit);
};

}  // namespace crank
