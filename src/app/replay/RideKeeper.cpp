/*
 * Makes a recording of each ride in the ride scene and stores it when the ride ends. The scene
 * listener calls sceneBuilt twice: with built false it takes the start state, and with built true
 * it looks up the level's file and digest and makes the recorder. beginFrame and endFrame pass
 * frames to that recorder until endFrame sees an outcome, writes the ride out and drops the
 * recorder. Without a recorder both do nothing.
 */
#include "app/replay/RideKeeper.h"

#include "app/headless/ProgramOptions.h"
#include "app/headless/RideOutcome.h"
#include "app/replay/RideStart.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

namespace {
constexpr const char* kRideScene = "GamePlay";

// The definition lives in the library, so keep gives the caller a share in it to hold while the
// pointer is used. Returns null when the library does not load or has no such level.
const LevelDefinition* levelOf(const RideRecording& r, std::shared_ptr<const LevelLibrary>& keep) {
  keep = LevelFileCache::load(Assets::path("levels"));
  return keep ? keep->find(levelNumber(static_cast<GameMode>(r.mode), r.level)) : nullptr;
}

int coinsNow() { return SaveData::Instance() ? SaveData::Instance()->Coins : 0; }
}  // namespace

RideRecording rideStartingNow(Runtime& rt) {
  RideRecording r;
  const GameManager& gm = GameManager::Instance();
  r.program = programVersion();
  r.mode = gm.CurrentMode;
  r.level = levelIndexOf(gm.CurrentMode, gm.CurrentLevel);
  r.bike = gm.CurrentPlayer;
  r.sky = gm.current_env;
  r.initialized = gm.Initialized;
  r.controlSteer = gm.ControlSteer;
  r.status = gm.GameStatus;
  r.objectives = gm.Objectives;
  r.revives = gm.ReviveCount;
  r.seed = Random::currentSeed();
  r.draws = Random::draws();
  const TimeState& t = rt.time();
  r.clocks = {t.timeScale, t.time, t.unscaledTime, t.fixedTime, t.fixedAccumulator, t.frameCount};
  keepStartFiles(r, DataDir::path());
  return r;
}

RideKeeper::RideKeeper(Runtime& rt) : rt_(rt) {
  rt_.scenes().setBuildListener(
      [this](const std::string& name, bool built) { sceneBuilt(name, built); });
  // A program that starts in the ride: it is recorded from here.
  if (rt_.scenes().activeScene().name == kRideScene) {
    starting_ = rideStartingNow(rt_);
    // The scene is already built here, so no report with built false will come; the flag is set by
    // hand to let sceneBuilt go on.
    building_ = true;
    sceneBuilt(kRideScene, true);
  }
}

RideKeeper::~RideKeeper() { rt_.scenes().setBuildListener(nullptr); }

void RideKeeper::sceneBuilt(const std::string& name, bool built) {
  if (!built) {
    recorder_.reset();  // whatever was being ridden ends without an outcome
    building_ = name == kRideScene;
    // Taken before the scene is built, because the replay builds the scene itself and must begin
    // from the same point.
    if (building_) starting_ = rideStartingNow(rt_);
    return;
  }
  // Only a build whose start was seen as the ride scene gets a recorder.
  if (!building_) return;
  building_ = false;
  std::shared_ptr<const LevelLibrary> library;
  if (const LevelDefinition* def = levelOf(starting_, library)) {
    starting_.levelFile = def->file;
    starting_.levelDigest = levelDigestOf(Assets::path("levels") / def->file);
  }
  if (starting_.levelFile.empty())
    return;  // not a level of the shipped files: nothing to ride again
  coinsBefore_ = coinsNow();
  seconds_ = 0.0;
  // This empties starting_, which the next ride scene fills again as a whole.
  recorder_ = std::make_unique<ReplayRecorder>(rt_, std::move(starting_));
}

void RideKeeper::beginFrame(float dt) {
  if (!recorder_) return;
  recorder_->beginFrame(dt);
  seconds_ += dt;
}

void RideKeeper::endFrame() {
  if (!recorder_) return;
  recorder_->endFrame();
  auto* gc = rt_.FindObjectOfType<KVT_GameController>();
  if (!gc) return;
  const RideEnd end = rideEndOf(*gc);
  if (end == RideEnd::Riding) return;
  // This refers into the recorder, so the recorder can be dropped only after the ride is written.
  RideRecording& r = recorder_->recording();
  std::shared_ptr<const LevelLibrary> library;
  const LevelDefinition* def = levelOf(r, library);
  RideSummary s;
  s.levelName = rideLevelName(r.mode, r.level, def);
  s.end = end;
  s.seconds = seconds_;
  s.clockLeft = gc->LevelTime;
  s.revives = GameManager::Instance().ReviveCount;
  s.coinsBefore = coinsBefore_;
  s.coinsAfter = coinsNow();
  r.outcome = outcomeLine(s);
  const BikePose pose = bikePoseOf(rt_);
  r.endPose.assign(pose.begin(), pose.end());
  if (const std::string e = keepRide(DataDir::path(), r); !e.empty())
    Log::warning("The ride's replay was not kept: " + e);
  else
    Log::message("Ride kept for replays: " +
                 replayFileOf(DataDir::path(), r.mode, r.level).string());
  // Dropped whether or not the file was written, so a ride is stored at most once and the frames
  // after its outcome are not recorded.
  recorder_.reset();
}

}  // namespace crank::app
