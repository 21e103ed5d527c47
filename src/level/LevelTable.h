#pragma once
// The gameplay controller's level table from a library of level files: one entry per level
// number from 1 to the highest number shipped, a stand-in track where a number has no file.
// Only the level that will be played gets scene objects: the controller would destroy every
// other level's objects at once, so building them would only slow down each retry and Next.

#include <vector>

#include "level/Level_Data.h"
#include "level/LevelLibrary.h"

namespace crank {

class Runtime;

class LevelTable {
 public:
  // Also writes the library's errors and the list of stand-ins to the log.
  // `played` is the table number of the level to build objects for; 0 builds every level.
  static std::vector<Level_Data> build(Runtime& rt, const LevelLibrary& library, int played = 0);
};

}  // namespace crank
