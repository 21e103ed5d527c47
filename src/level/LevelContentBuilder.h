#pragma once
// Turns a level definition into scene objects under one root and the Level_Data record that
// points at them. Roots are built inactive: the level controller activates the level it plays
// and destroys the others, so nothing of another level ever wakes.
//
// Under the root "Level_<n>": "StartPoint", one holder per track section ("track",
// "checkpoints", ...), "FinishPoints", "Items" and, with messages, "Tutorial".

#include "level/LevelDefinition.h"
#include "level/Level_Data.h"

namespace crank {

class Runtime;

class LevelContentBuilder {
 public:
  static Level_Data build(Runtime& rt, const LevelDefinition& level);
  // A plain track with one finish point, for a level number no file provides yet.
  static LevelDefinition standIn(int number);
};

}  // namespace crank
