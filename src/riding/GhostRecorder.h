#pragma once
// Records the ride as a ghost: from the countdown's GO, at every physics step, the bike's and
// the rider's world pose. When the ride is completed faster than the ghost already kept for the
// level (or none is kept), it becomes the level's ghost in the data directory.

#include <vector>

#include "core/GhostFile.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"

namespace crank {

class CountDown;
class GamePlayManager;
class KVT_GameController;

class GhostRecorder : public Component {
 public:
  ComponentRef<CountDown> countdown;
  ComponentRef<KVT_GameController> controller;
  ComponentRef<GamePlayManager> manager;
  int mode = 0;
  int level = 0;

  void FixedUpdate() override;
  size_t stepsRecorded() const { return ride_.steps.size(); }

 private:
  void finish();

  GhostRide ride_;
  bool done_ = false;
};

// The ride's clock for ghosts: it runs from the countdown's GO.
bool ghostClockRunning(const CountDown* countdown);
// The bike's and the rider's world pose now; false without a bike.
bool ghostStepOf(const GamePlayManager& manager, GhostStep& step);

}  // namespace crank
