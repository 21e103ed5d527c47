/*
 * Splits the choice in two: forBike gathers the predicted flight and current mode, and forFlight
 * decides from those two numbers alone.
 */
#include "camera/StuntViewPlan.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/GameObject.h"

namespace crank {

namespace {
constexpr int kCareer = 1;
}  // namespace

StuntViewPlan StuntViewPlan::forFlight(float flightSeconds, int mode) {
  StuntViewPlan p;
  p.flightSeconds = flightSeconds;
  // A 1.0 s flight leaves 0.65 s to orbit, 0.7 s leaves too little, and 3 s is capped at 1.8.
  const float length = std::min(flightSeconds - kBackBeforeTouchdown, kLongestOrbit);
  p.orbit = mode != kCareer && length >= kShortestOrbit;
  p.orbitSeconds = p.orbit ? length : 0.0f;
  return p;
}

StuntViewPlan StuntViewPlan::forBike(GameObject& bike) {
  auto* model = bike.GetComponent<BicycleModel>();
  const float flight = model ? model->timeToLand() : 0.0f;
  return forFlight(flight, GameManager::Instance().CurrentMode);
}

}  // namespace crank
