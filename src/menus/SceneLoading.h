#pragma once
// The menus' ways from one scene to the next: the loading routine (an optional wait, then a
// background load of the target by its scene name, whose handle the controller keeps for its
// progress display), and the plain blocking switch used by Back and the splash.

#include <memory>

#include "core/Scenes.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace crank {

enum class LoadWait { None, ScaledTime, RealTime };

class SceneLoading {
 public:
  // Ends when the load has completed; a target that cannot load leaves the loading screen up.
  static Routine inBackground(std::shared_ptr<AsyncOperation>& async, Scenes target, LoadWait wait,
                              float seconds);
  static void now(Scenes target);
};

}  // namespace crank
