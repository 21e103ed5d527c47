#pragma once
// One builder per scene (each in its own file) plus the game-wide registrations.

namespace crank {
class Runtime;
}

namespace crank::scenes {

void buildSplashScreen(Runtime& rt);
void buildMainMenu(Runtime& rt);
void buildLevelSelection(Runtime& rt);
void buildPlayerSelection(Runtime& rt);
void buildGamePlay(Runtime& rt);

// Public operations of every game component that buttons or scripts may call.
void registerOperations();
// Keys that the `state` script command reports.
void registerStateReporters();

}  // namespace crank::scenes
