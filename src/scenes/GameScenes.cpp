/*
 * Gives the runtime's scene list one builder function per scene, under a name and an index from 0
 * to 4, then registers the operations and state reporters.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Runtime.h"
#include "scenes/SceneBuilders.h"

namespace crank::scenes {

void registerAll(Runtime& rt) {
  auto& sm = rt.scenes();
  sm.registerScene("SplashScreen", 0, buildSplashScreen);
  sm.registerScene("MainMenu", 1, buildMainMenu);
  sm.registerScene("LevelSelection", 2, buildLevelSelection);
  sm.registerScene("PlayerSelection", 3, buildPlayerSelection);
  sm.registerScene("GamePlay", 4, buildGamePlay);
  registerOperations();
  registerStateReporters();
}

}  // namespace crank::scenes
