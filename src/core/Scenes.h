#pragma once
// The game's five scenes by build index; each member's name is its scene's name.

#include <string>

namespace crank {

enum class Scenes { SplashScreen = 0, MainMenu = 1, LevelSelection = 2, PlayerSelection = 3, GamePlay = 4 };

// "SplashScreen", "MainMenu", ... as loaded by name.
std::string sceneName(Scenes s);

}  // namespace crank
