#pragma once
// The ride against the player's records in the gameplay scene: the recorder that times it and
// keeps what it beat, the split beside the clock and the ride card beside the complete panel.

namespace crank {
class KVT_GameController;
class Runtime;
struct RidingScene;
}  // namespace crank

namespace crank::scenes::gameplay {

void buildRideRecords(Runtime& rt, KVT_GameController& gc, const RidingScene& riding);

}  // namespace crank::scenes::gameplay
