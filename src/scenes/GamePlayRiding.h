#pragma once
// The riding half of the gameplay scene, added on top of the level controller's parts: the
// roster's bikes, the rider controls, the cameras, the gameplay manager and countdown, and the
// riding screens.

namespace crank {
class KVT_GameController;
class Runtime;
}  // namespace crank

namespace crank::scenes::gameplay {

void buildRiding(Runtime& rt, KVT_GameController& gc);

}  // namespace crank::scenes::gameplay
