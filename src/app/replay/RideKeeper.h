#pragma once
// Keeps the rides a program's game rides through its menus: a recording starts as the level's
// scene is built, every frame between beginFrame and endFrame goes into it, and once the ride's
// outcome shows it is kept as the last ride of its level (replays/ in the data directory).
// A ride left without an outcome (back to the menu, a restart) is not kept.

#include <memory>

#include "app/replay/ReplayRecorder.h"

namespace crank {
class Runtime;
}

namespace crank::app {

class RideKeeper {
 public:
  explicit RideKeeper(Runtime& rt);
  ~RideKeeper();
  RideKeeper(const RideKeeper&) = delete;
  RideKeeper& operator=(const RideKeeper&) = delete;

  void beginFrame(float dt);
  void endFrame();
  bool recording() const { return recorder_ != nullptr; }

 private:
  void sceneBuilt(const std::string& name, bool built);

  Runtime& rt_;
  std::unique_ptr<ReplayRecorder> recorder_;
  RideRecording starting_;
  bool building_ = false;
  int coinsBefore_ = 0;
  double seconds_ = 0.0;
};

// The start of a ride of the level the menus chose, as it stands now: the game's choice, the
// random source, the clocks, the data directory's save and preferences.
RideRecording rideStartingNow(Runtime& rt);

}  // namespace crank::app
