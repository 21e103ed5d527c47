#pragma once
// Times the ride the way a player reads it, from GO to the last gate, with a split at each
// checkpoint and gate passed, and when the level completes judges the medal (by time, or in a
// Free Stunts park by stunt score) and keeps what the ride beat in the ride records. The HUD
// and the level-complete panel read the ride and the best it is measured against from here.
// A skipped or lost attempt records nothing. The riding bot's rides are recorded alike.

#include <optional>
#include <vector>

#include "core/RideRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class CountDown;
class KVT_GameController;
class TrickScore;

class RideRecorder : public Component {
 public:
  ComponentRef<KVT_GameController> controller;
  ComponentRef<CountDown> countdown;  // the ride starts at its GO; none: at the first frame
  std::vector<ObjectRef> bikes;  // the scene's bikes; the active one's checkpoints and tricks count

  void Start() override;
  void Update() override;

  bool started() const { return started_; }
  double rideSeconds() const { return rideSeconds_; }  // from GO, paused time left out; 0 before it
  const std::vector<double>& splits() const { return splits_; }
  // The best ride's split at the same place, if there is one.
  std::optional<double> bestSplit(size_t index) const;
  // The record as it stood before this ride (what the HUD compares with).
  const LevelRecord& previousBest() const { return before_; }

  // Once the level is complete: the ride as recorded, its medal and whether it set a new best time.
  bool finished() const { return finished_.has_value(); }
  const FinishedRide& finishedRide() const { return *finished_; }
  bool newBestTime() const { return newBestTime_; }
  // The level's medals go by stunt score (a Free Stunts park) rather than by time.
  bool medalsByScore() const;

 private:
  TrickScore* trickScore() const;
  int passes() const;
  void finish();

  int level_ = 0;
  bool started_ = false;
  double rideSeconds_ = 0.0;
  int passesSeen_ = 0;
  std::vector<double> splits_;
  LevelRecord before_;
  std::optional<FinishedRide> finished_;
  bool newBestTime_ = false;
};

}  // namespace crank
