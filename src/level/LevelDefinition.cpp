/*
 * Maps a mode and an index within it to one running level number, and turns modes and environments
 * into names.
 */
#include "level/LevelDefinition.h"

namespace crank {

// Mega Ramp 3 gives 58. The index is not checked against the mode's size, so Career 56 would share
// its number with Mega Ramp 1.
int levelNumber(GameMode mode, int index) {
  switch (mode) {
    case GameMode::Career: return index;
    case GameMode::MegaRamp: return kCareerLevels + index;
    case GameMode::FreeStunts: return kCareerLevels + kMegaRampLevels + index;
  }
  return index;
}

const char* gameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Career: return "Career";
    case GameMode::MegaRamp: return "MegaRamp";
    case GameMode::FreeStunts: return "FreeStunts";
  }
  // Reached only by a value outside the enum, such as one cast from an int.
  return "Career";
}

const char* environmentName(LevelEnvironment e) {
  switch (e) {
    case LevelEnvironment::Park: return "Park";
    case LevelEnvironment::Forest: return "Forest";
    case LevelEnvironment::Desert: return "Desert";
    case LevelEnvironment::Harbour: return "Harbour";
    case LevelEnvironment::City: return "City";
  }
  return "Park";
}

}  // namespace crank
