#pragma once
// The level every riding benchmark plays: Career level 1 (the options' default mode and
// level) on the first bike, chosen in the run's fresh runtime before its first scene.

#include "core/GameManager.h"
#include "platform/engine/Runtime.h"

namespace crank::bench {

inline void chooseCareerOne(Runtime&) { GameManager::Instance().CurrentPlayer = 0; }

}  // namespace crank::bench
