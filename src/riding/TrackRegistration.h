#pragma once
// Public operations, `state` keys and the level-piece dressing of the track, revive and
// gameplay-manager components; called from the riding subsystem's registration.

namespace crank {

void registerTrackOperations();
void registerTrackStateReporters();

}  // namespace crank
