/*
 * Runs the clock of one ride, cuts a split for each pass and stores the result on completion.
 * Start copies the level's old record into before_, which the splits and the new-best test are
 * measured against. Each Update adds time, then turns new passes into splits, then looks for
 * completion. finish() sets finished_, which ends all later updates; a level number below 1 keeps
 * the recorder idle.
 */
#include "riding/RideRecorder.h"

#include "level/KVT_GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "riding/TrickScore.h"
#include "riding/bikeCollisionCheck.h"
#include "ui/CountDown.h"

namespace crank {

void RideRecorder::Start() {
  if (const KVT_GameController* gc = controller.get()) level_ = gc->currentLevelNumber();
  if (level_ < 1) return;
  const RideRecords records = RideRecords::load();
  // A copy, so saving this ride in finish() leaves the HUD's comparison values unchanged.
  if (const LevelRecord* r = records.find(level_)) before_ = *r;
}

TrickScore* RideRecorder::trickScore() const {
  for (const ObjectRef& b : bikes)
    if (GameObject* bike = b.get(); bike && bike->activeInHierarchy())
      if (auto* s = bike->GetComponent<TrickScore>()) return s;
  return nullptr;
}

// Checkpoints and gates passed so far this ride.
int RideRecorder::passes() const {
  int n = 0;
  for (const ObjectRef& b : bikes)
    if (GameObject* bike = b.get())
      if (const auto* c = bike->GetComponent<bikeCollisionCheck>())
        n += c->checkpointsPassed + c->gatesPassed;
  return n;
}

std::optional<double> RideRecorder::bestSplit(size_t index) const {
  if (index < before_.splits.size()) return before_.splits[index];
  return std::nullopt;
}

bool RideRecorder::medalsByScore() const {
  const KVT_GameController* gc = controller.get();
  return gc && gc->currentLevelData().Medals && gc->currentLevelData().Medals->byScore;
}

void RideRecorder::Update() {
  const KVT_GameController* gc = controller.get();
  if (!gc || level_ < 1 || finished_) return;
  if (!started_) {
    const CountDown* c = countdown.get();
    if (c && !c->finished()) return;
    started_ = true;
    // Takes the count at the start as the baseline, so passes made before it produce no splits.
    passesSeen_ = passes();
  }
  // The time a rider lives through: the slow motion off a ramp runs at the wall clock's pace,
  // a pause (time scale 0) stops it.
  const TimeState& clock = runtime().time();
  if (clock.timeScale > 0.0f) rideSeconds_ += clock.unscaledDeltaTime;
  // One split per pass: if the count rises from 2 to 4 within a frame, two splits with the same
  // time are added, keeping indices in step with the places passed.
  for (const int n = passes(); passesSeen_ < n; ++passesSeen_) splits_.push_back(rideSeconds());
  // Checked last, so the ride includes this frame's time and passes.
  if (gc->attemptOutcome() == KVT_GameController::Outcome::Completed) finish();
}

void RideRecorder::finish() {
  const KVT_GameController* gc = controller.get();
  FinishedRide ride;
  ride.level = level_;
  // The last split is the finish, whichever way the level was completed.
  ride.time = rideSeconds();
  // A last gate passed in the completing frame has already stored this time. Splits 10 and 25 with
  // a time of 25 stay two; with a time of 25.4 the finish is added as a third.
  if (splits_.empty() || splits_.back() < ride.time) splits_.push_back(ride.time);
  ride.splits = splits_;
  if (const TrickScore* s = trickScore()) {
    ride.score = s->totalScore();
    ride.combo = s->bestCombo();
    ride.comboTricks = s->bestComboNames();
  }
  if (const auto& medals = gc->currentLevelData().Medals)
    ride.medal = medals->judge(medals->byScore ? static_cast<double>(ride.score) : ride.time);
  // A first finish counts as a new best, a tie does not.
  newBestTime_ = !before_.bestTime || ride.time < *before_.bestTime;
  // Loaded again because Start kept only this level's entry, while saving needs the whole set.
  RideRecords records = RideRecords::load();
  if (records.add(ride)) records.save();
  Log::message("Ride recorded: level " + std::to_string(level_) + " in " +
               std::to_string(ride.time) + " s, medal " + medalName(ride.medal));
  // Moved last, since the log line above still reads ride; once finished() turns true,
  // newBestTime_ is already settled.
  finished_ = std::move(ride);
}

}  // namespace crank
