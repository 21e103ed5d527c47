#pragma once
// The trick read-out of the gameplay scene: a trick scorer on every bike, the trick and combo
// lines on the HUD, the Free Stunts score card and the best-combo line on the complete panel.

namespace crank {
class KVT_GameController;
class Runtime;
struct RidingScene;
}  // namespace crank

namespace crank::scenes::gameplay {

void buildTrickHud(Runtime& rt, KVT_GameController& gc, const RidingScene& riding);

}  // namespace crank::scenes::gameplay
