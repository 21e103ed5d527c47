/*
 * Reads the player's bike state each frame, feeds it to the cue logic and passes a resulting
 * rumble to the controllers.
 */
#include "app/window/input/RumbleFeedback.h"

#include "app/window/input/GamepadInput.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

BikeFeel RumbleFeedback::feelOf(Runtime& rt) {
  GameObject* player = rt.FindWithTag("Player");
  auto* bike = player ? player->GetComponentInChildren<BicycleModel>() : nullptr;
  if (!bike) return {};
  return {bike->gameObject().id(), bike->crashed, bike->landingCount(),
          bike->lastLanding() == BicycleModel::Landing::Sketchy, bike->lastFlightTime()};
}

void RumbleFeedback::update(Runtime& rt, GamepadInput& pads) {
  // With no controller connected the cues are not stepped, so they keep their earlier state until
  // one is present.
  if (!pads.anyConnected()) return;
  if (auto r = cues_.step(feelOf(rt))) pads.rumble(*r);
}

}  // namespace crank::app
