/*
 * Finds the spot for a bike that has left the road. A ray cast down at the rider settles whether
 * he is on road; if not, the search steps back along the level's line until a ray meets some. The
 * result joins the ground point that was hit with the line's heading there. An empty result covers
 * several cases: already on road, no line or no nearest point on it, or no road within reach.
 */
#include "riding/BackOntoRoad.h"

#include <cmath>

#include "level/RoadLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"

namespace crank {

namespace {

constexpr float kProbeAbove = 2.0f;
constexpr float kProbeDepth = 6.0f;
constexpr float kStandableNormalY = 0.8f;  // about 37 degrees of slope

// The ray starts 2 above the point, so ground slightly higher than it is still found, and reaches
// 6 below. The bike itself is ignored, or it could be hit first.
std::optional<RaycastHit> groundBelow(Runtime& rt, const Vec3& at, const Rigidbody* bike) {
  QueryFilter filter;
  filter.ignoreBody = bike;
  RaycastHit hit;
  if (!PhysicsWorld::of(rt).raycast(at + Vec3(0, kProbeAbove, 0), Vec3(0, -1, 0),
                                    kProbeAbove + kProbeDepth, &hit, filter))
    return std::nullopt;
  return hit;
}

}  // namespace

bool BackOntoRoad::isRoad(const RaycastHit& hit) {
  if (!hit.gameObject || !hit.gameObject->compareTag("Track") || hit.normal.y < kStandableNormalY)
    return false;
  const auto* mesh = hit.gameObject->GetComponent<MeshRenderer>();
  if (!mesh) return true;  // an unseen deck or road
  return mesh->material != "grass" && mesh->material != "sand" && mesh->material != "water";
}

std::optional<BicycleModel::RestartSpot> BackOntoRoad::spotFor(Runtime& rt, const Vec3& at,
                                                               const Rigidbody* bike) {
  if (auto below = groundBelow(rt, at, bike); below && isRoad(*below)) return std::nullopt;
  const RoadLine* line = rt.FindObjectOfType<RoadLine>();
  if (!line) return std::nullopt;
  const std::optional<float> mine = line->nearest(at);
  if (!mine) return std::nullopt;
  // Tries 1, 3, 5 and so on up to 79 metres back, and the first road found wins.
  for (float back = kFirstStepBack; back <= kFurthestBack; back += kStep) {
    // Held at the line's start: from 2 metres along, the tries are at 1 and 0, and then the loop
    // stops.
    const float along = std::max(0.0f, *mine - back);
    const Vec3 p = line->pointAt(along);
    if (auto below = groundBelow(rt, p, bike); below && isRoad(*below)) {
      const Vec3 d = line->directionAt(along);
      // Heading is measured from +z towards +x: a line running along +z gives 0 degrees, along +x
      // 90.
      return BicycleModel::RestartSpot{below->point, glm::degrees(std::atan2(d.x, d.z))};
    }
    if (along <= 0.0f) break;
  }
  return std::nullopt;
}

}  // namespace crank
