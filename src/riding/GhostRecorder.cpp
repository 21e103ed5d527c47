/*
 * Samples one pair of poses per physics step and decides at completion whether they replace the
 * stored ghost. FixedUpdate drives it all: it waits for the countdown, looks at the attempt's
 * outcome, then samples through ghostStepOf. done_ latches recording off after a finish, a skip or
 * a full buffer. GhostRider starts on the same ghostClockRunning test.
 */
#include "riding/GhostRecorder.h"

#include "level/KVT_GameController.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "riding/GamePlayManager.h"
#include "riding/RiderLookup.h"
#include "ui/CountDown.h"

namespace crank {

bool ghostClockRunning(const CountDown* countdown) {
  return countdown && countdown->started() && countdown->counter <= 0;
}

bool ghostStepOf(const GamePlayManager& manager, GhostStep& step) {
  GameObject* bike = manager.PlayerBike();
  if (!bike) return false;
  step.bike = {bike->transform().position(), bike->transform().rotation()};
  GameObject* rider = rider_lookup::rider(manager.bikePedal.get());
  // Without a rider the bike's pose stands in, so step.rider is filled whenever the function
  // returns true.
  const Transform& r = rider ? rider->transform() : bike->transform();
  step.rider = {r.position(), r.rotation()};
  return true;
}

void GhostRecorder::FixedUpdate() {
  if (done_ || !ghostClockRunning(countdown.get())) return;
  const KVT_GameController* gc = controller.get();
  const GamePlayManager* gm = manager.get();
  if (!gc || !gm) return;
  switch (gc->attemptOutcome()) {
    case KVT_GameController::Outcome::Completed:
      finish();
      return;
    case KVT_GameController::Outcome::Skipped:
      done_ = true;  // a skipped level was not ridden to its end
      return;
    default:
      break;
  }
  // A full buffer ends recording without finish(), so a ride that needs more than kMaxSteps poses
  // never replaces the kept ghost.
  if (ride_.steps.size() >= GhostFile::kMaxSteps) {
    done_ = true;
    return;
  }
  GhostStep step;
  if (ghostStepOf(*gm, step)) {
    if (ride_.steps.empty()) ride_.step = Time::fixedDeltaTime();
    ride_.steps.push_back(step);
  }
}

void GhostRecorder::finish() {
  done_ = true;
  if (ride_.steps.empty()) return;
  ride_.mode = mode;
  ride_.level = level;
  const auto file = GhostFile::of(DataDir::path(), mode, level);
  const GhostRead kept = GhostFile::read(file);
  // A tie keeps the old file; when none could be read, ok is false and this ride is written.
  if (kept.ok && kept.ride.seconds() <= ride_.seconds()) return;  // the kept ghost is faster
  if (const std::string e = GhostFile::write(file, ride_); !e.empty())
    Log::warning("The ride's ghost was not kept: " + e);
  else
    Log::message("Ghost kept: " + file.string());
}

}  // namespace crank
