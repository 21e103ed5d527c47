#pragma once
// The level every riding benchmark plays: Career level 1 on the first bike, as a fresh run.

#include "core/GameManager.h"

namespace crank::bench {

inline void chooseCareerOne() {
  auto& gm = GameManager::Instance();
  gm.resetForTests();
  gm.CurrentMode = 1;
  gm.CurrentLevel = 1;
  gm.CurrentPlayer = 0;
}

}  // namespace crank::bench
