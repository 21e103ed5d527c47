/*
 * Sets up a recorded ride as a new game and steps it to its outcome. prepareReplay reads and
 * checks the recording, writes its start files to a scratch folder and derives the session's
 * options; chooseInGame and start then put back the game's choices and clocks. replayRide runs
 * these in that order around a GameSession and compares the final pose with the recorded one. A
 * step that fails leaves the result's exit code at 2 and fills in its error text.
 */
#include "app/replay/ReplayRide.h"

#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <system_error>

#include "app/headless/GameSession.h"
#include "app/replay/RideStart.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"
#include "platform/engine/Assets.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::error_code ec;
  std::string name = (fs::temp_directory_path(ec) / "crankset-replay-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer. On failure
  // path_ stays empty, which prepareReplay checks for.
  if (::mkdtemp(name.data())) path_ = name;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) fs::remove_all(path_, ec);
}

PreparedReplay prepareReplay(const ProgramOptions& options) {
  PreparedReplay p;
  ReplayRead read = readReplay(options.replay);
  if (!read.ok) {
    p.error = ProblemText::printable(read.error);
    return p;
  }
  p.recording = std::move(read.recording);
  const RideRecording& rec = p.recording;
  // The root must be set before the level's path is worked out from it.
  if (!options.assetsDir.empty()) Assets::setRoot(options.assetsDir);
  const fs::path levelFile = Assets::path("levels") / rec.levelFile;
  const std::string digest = levelDigestOf(levelFile);
  if (digest.empty()) {
    p.error = "--replay: the ride was on " + ProblemText::printable(levelFile.string()) +
              ", which cannot be read";
    return p;
  }
  if (digest != rec.levelDigest) {
    p.error = "--replay: " + ProblemText::printable(levelFile.string()) +
              " has changed since this ride was recorded, so the ride would not be the same";
    return p;
  }
  p.folder = std::make_unique<ScratchFolder>();
  if (p.folder->path().empty()) {
    p.error = "--replay: cannot make a folder for the replay's game";
    return p;
  }
  if (const std::string e = restoreStartFiles(rec, p.folder->path()); !e.empty()) {
    p.error = "--replay: " + e;
    return p;
  }
  const auto library = LevelFileCache::load(Assets::path("levels"));
  // The definition belongs to the library, so the name is made while the library is still held.
  // With no definition the name is made from mode and level alone.
  const LevelDefinition* def =
      library ? library->find(levelNumber(static_cast<GameMode>(rec.mode), rec.level)) : nullptr;
  p.levelName = rideLevelName(rec.mode, rec.level, def);

  p.sessionOptions = options;
  p.sessionOptions.scene = "GamePlay";
  // The recording alone drives the ride, so neither a script nor the bot may add input of its own.
  p.sessionOptions.script.clear();
  p.sessionOptions.autoplay = false;
  p.sessionOptions.dataDir = p.folder->path().string();
  // The seed alone would start the random source at its beginning; the count of draws goes with it
  // to say how far along the source was when the ride began.
  p.sessionOptions.seed = rec.seed;
  p.sessionOptions.randomDraws = rec.draws;
  return p;
}

void PreparedReplay::chooseInGame() const {
  const RideRecording& rec = recording;
  GameManager& gm = GameManager::Instance();
  gm.CurrentMode = rec.mode;
  gm.CurrentLevel = rec.level;
  gm.CurrentPlayer = rec.bike;
  gm.current_env = rec.sky;
  // The replay's game reads its save afresh from the folder, as a game's first ride does.
  gm.Initialized = false;
  gm.ControlSteer = rec.controlSteer;
  gm.GameStatus = rec.status;
  gm.Objectives = rec.objectives;
  gm.ReviveCount = rec.revives;
}

std::unique_ptr<RidePlayback> PreparedReplay::start(Runtime& rt) {
  TimeState& t = rt.time();
  t.timeScale = recording.clocks.timeScale;
  t.time = recording.clocks.time;
  t.unscaledTime = recording.clocks.unscaledTime;
  t.fixedTime = recording.clocks.fixedTime;
  // Time left over from earlier frames decides in which frame the next fixed step falls, so the
  // accumulator goes back along with the clocks.
  t.fixedAccumulator = recording.clocks.fixedAccumulator;
  t.frameCount = recording.clocks.frameCount;
  // The playback gets its own copy of the recording; the driver below holds a bare pointer to the
  // playback, so the caller must keep it while frames are stepped.
  auto playback = std::make_unique<RidePlayback>(rt, recording);
  // Where the bot stood when it rode: its frame actions run at the same point of each frame.
  rt.CreateObject("ReplayDriver").AddComponent<ReplayDriver>().playback = playback.get();
  return playback;
}

ReplayResult replayRide(const ProgramOptions& options, std::ostream& out) {
  ReplayResult result;
  PreparedReplay prepared = prepareReplay(options);
  if (!prepared.ok()) {
    result.error = prepared.error;
    return result;
  }
  GameSession session(prepared.sessionOptions, [&](Runtime&) { prepared.chooseInGame(); });
  if (!session.ok()) {
    result.error = session.error();
    return result;
  }
  Runtime& rt = session.runtime();
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  if (!gc) {
    result.error = "--replay: the gameplay scene has no level controller";
    return result;
  }
  RideSummary summary;
  summary.levelName = prepared.levelName;
  // Read before the first step, so that the summary can set the coins before the ride against
  // those after it.
  summary.coinsBefore = SaveData::Instance() ? SaveData::Instance()->Coins : 0;
  out << "Replay: " << summary.levelName << " on bike " << prepared.recording.bike
      << ", recorded by crankset " << ProblemText::printable(prepared.recording.program) << "\n";

  const std::unique_ptr<RidePlayback> playback = prepared.start(rt);
  while (!playback->finished() && playback->error().empty()) {
    // The actions from before the frame are done here, and those from within it during the step,
    // by the driver. An error in either is seen after that step, when the loop's condition is
    // tested again.
    const float dt = playback->beforeFrame();
    rt.step(dt);
    playback->afterFrame();
    summary.seconds += dt;
    summary.end = rideEndOf(*gc);
    // An outcome ends the loop even with recorded frames left. If the frames run out first, the
    // end stays Riding and the exit code is 1.
    if (summary.end != RideEnd::Riding) break;
  }
  if (!playback->error().empty()) {
    result.error = "--replay: the ride went another way at " + playback->error();
    return result;
  }
  summary.clockLeft = gc->LevelTime;
  summary.revives = GameManager::Instance().ReviveCount;
  summary.coinsAfter = SaveData::Instance() ? SaveData::Instance()->Coins : summary.coinsBefore;
  result.outcome = outcomeLine(summary);
  result.finalPose = bikePoseOf(rt);
  result.exitCode = summary.end == RideEnd::Completed ? 0 : 1;
  // The sizes are compared first because std::equal reads as many final values as there are
  // recorded ones. With no recorded pose the result is false and no verdict is printed.
  const std::vector<float>& recorded = prepared.recording.endPose;
  result.endsAsRecorded = recorded.size() == result.finalPose.size() &&
                          std::equal(recorded.begin(), recorded.end(), result.finalPose.begin());
  if (!recorded.empty())
    out << (result.endsAsRecorded ? "The bike ends where the recorded ride left it\n"
                                  : "The bike ends elsewhere than the recorded ride left it\n");
  out << result.outcome << "\n";
  return result;
}

int runReplay(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  const ReplayResult r = replayRide(options, out);
  // Codes 0 and 1 come with an outcome line already printed by replayRide; only 2 has an error to
  // show.
  if (r.exitCode == 2) err << r.error << "\n";
  return r.exitCode;
}

}  // namespace crank::app
