#pragma once
// The gameplay controller's level table from a library of level files: one entry per level
// number from 1 to the highest number shipped, a stand-in track where a number has no file.

#include <vector>

#include "level/Level_Data.h"
#include "level/LevelLibrary.h"

namespace crank {

class Runtime;

class LevelTable {
 public:
  // Also writes the library's errors and the list of stand-ins to the log.
  static std::vector<Level_Data> build(Runtime& rt, const LevelLibrary& library);
};

}  // namespace crank
