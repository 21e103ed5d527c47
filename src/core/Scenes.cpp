/*
 * Turns a scene value into its name through a switch; a number cast from outside the enum yields
 * "SplashScreen".
 */
#include "core/Scenes.h"

namespace crank {

std::string sceneName(Scenes s) {
  switch (s) {
    case Scenes::SplashScreen: return "SplashScreen";
    case Scenes::MainMenu: return "MainMenu";
    case Scenes::LevelSelection: return "LevelSelection";
    case Scenes::PlayerSelection: return "PlayerSelection";
    case Scenes::GamePlay: return "GamePlay";
  }
  return "SplashScreen";
}

}  // namespace crank
