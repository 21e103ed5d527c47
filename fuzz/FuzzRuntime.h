#pragma once
// The game's state (preferences, data dir, save record, calendar clock) belongs to a runtime:
// a fuzz target keeps one current for its whole run, set up before anything reads that state.

#include "platform/engine/Runtime.h"

namespace crank::fuzz {

inline void useOneRuntime() {
  static Runtime runtime;
  static Runtime::Use current(runtime);
}

}  // namespace crank::fuzz
