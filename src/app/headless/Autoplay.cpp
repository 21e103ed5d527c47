/*
 * Rides one level from start to end with the bot, without a window, and reports how it went.
 * rideWithBot checks the options, starts a GameSession on the gameplay scene, attaches a recorder
 * and a RidingBot, and then steps the runtime at a fixed frame time until the ride ends or the
 * time limit passes. Afterwards it collects the result, stores the replay and prints the summary.
 * The recording is filled in along the way: starting choices and files first, then the level, each
 * frame, and finally the outcome. runAutoplay wraps this for the command line.
 */
#include "app/headless/Autoplay.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/bot/RidingBot.h"
#include "app/headless/GameSession.h"
#include "app/headless/HeadlessProgram.h"
#include "app/headless/RideOutcome.h"
#include "app/replay/ReplayRecorder.h"
#include "app/replay/RideStart.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelFileParser.h"
#include "menus/BikeRoster.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "riding/GamePlayManager.h"
#include "riding/RideRecordHud.h"
#include "riding/RideRecorder.h"

namespace crank::app {

namespace {

constexpr double kUntimedLimit = 900.0;   // seconds of riding for a level without a clock
constexpr double kOutcomeSlack = 15.0;    // past the clock: the result panel's own delays

int levelsOfMode(int mode) {
  return mode == 1 ? kCareerLevels : mode == 2 ? kMegaRampLevels : LevelFileParser::kMaxFreeStuntsLevels;
}

// The level's riding line, or, for a file without one, the start and its finish points in
// objective order: straight legs from gate to gate.
std::vector<RoutePoint> routeOf(const LevelDefinition& def) {
  if (!def.route.empty()) return def.route;
  std::vector<RoutePoint> line{{def.start.position, std::nullopt}};
  for (const LevelObjective& o : def.objectives)
    if (o.finishPoint) line.push_back({o.finishPoint->position, std::nullopt});
  // A single point makes no line, so the bot gets an empty route, the same limit of two points
  // that RoutePath uses.
  return line.size() >= 2 ? line : std::vector<RoutePoint>{};
}

// Without a bike the position and speed are printed as zeros.
std::string statusLine(double t, GameObject* bike, const KVT_GameController& gc, const RidingBot& bot) {
  Vec3 p(0.0f);
  float speed = 0.0f;
  if (bike) {
    p = bike->transform().position();
    if (auto* m = bike->GetComponent<BicycleModel>()) speed = m->bikeSpeed;
  }
  char buf[200];
  std::snprintf(buf, sizeof buf, "t=%4.0fs  pos=(%7.1f, %6.1f, %7.1f)  speed=%5.1f km/h  clock=%s  %s", t, p.x, p.y,
                p.z, speed, clockText(gc.LevelTime).c_str(), RidingBot::activityName(bot.activity()));
  return buf;
}

}  // namespace

AutoplayResult rideWithBot(const ProgramOptions& options, std::ostream& out,
                           const std::function<void(Runtime&)>& afterFrame) {
  AutoplayResult r;
  if (options.mode < 1 || options.mode > 3 || options.level < 1 || options.level > levelsOfMode(options.mode)) {
    r.outcome = "--autoplay: mode " + std::to_string(options.mode) + " has no level " + std::to_string(options.level);
    return r;
  }
  // The shipped roster is read only now, from the data files this run uses.
  if (!options.assetsDir.empty()) Assets::setRoot(options.assetsDir);
  // The lower bound of one lets bike 0 through even when the roster loads empty.
  const int bikes = std::max(1, static_cast<int>(BikeRoster::load().size()));
  if (options.bike >= bikes) {
    r.outcome = "--bike " + std::to_string(options.bike) + ": the bike roster has " + std::to_string(bikes) +
                (bikes == 1 ? " bike (0)" : " bikes (0 to " + std::to_string(bikes - 1) + ")");
    return r;
  }
  // What the menus leave behind for the gameplay scene; the save file is read at its start.
  ProgramOptions o = options;
  o.scene = "GamePlay";
  // The ride is recorded from where it starts: the files it reads, then every frame's input.
  RideRecording start;
  start.program = programVersion();
  start.mode = options.mode;
  start.level = options.level;
  start.bike = options.bike;
  start.seed = o.seed;
  GameSession session(o, [&](Runtime&) {
    GameManager& chosen = GameManager::Instance();
    // The chosen bike is set before the sky, steering choice and files are noted, so the recording
    // holds the state that the ride starts from.
    chosen.CurrentPlayer = options.bike;
    start.sky = chosen.current_env;
    start.controlSteer = chosen.ControlSteer;
    keepStartFiles(start, DataDir::path());
  });
  if (!session.ok()) {
    r.outcome = session.error();
    return r;
  }
  Runtime& rt = session.runtime();
  GameManager& gm = GameManager::Instance();
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  if (!gc) {
    r.outcome = "--autoplay: the gameplay scene has no level controller";
    return r;
  }
  const GameMode mode = static_cast<GameMode>(options.mode);
  const int number = levelNumber(mode, options.level);
  const auto library = LevelFileCache::load(Assets::path("levels"));
  // May be null. The ride then goes on without a route or a level file in the recording, and under
  // the untimed limit.
  const LevelDefinition* def = library->find(number);
  const std::string name = rideLevelName(options.mode, options.level, def);

  if (def) {
    start.levelFile = def->file;
    start.levelDigest = levelDigestOf(Assets::path("levels") / def->file);
  }
  // start is moved from here and must not be used below; later additions go through
  // recorder.recording().
  ReplayRecorder recorder(rt, std::move(start));
  auto& bot = rt.CreateObject("RidingBot").AddComponent<RidingBot>();
  if (def) bot.route = routeOf(*def);
  const int coinsBefore = SaveData::Instance() ? SaveData::Instance()->Coins : 0;

  const float dt = 1.0f / o.fps;
  double limit = kUntimedLimit;
  // A clock of 2:30 gives 150 + 15 = 165 seconds. A maxSeconds option replaces this as well as the
  // untimed limit.
  if (def && def->isTimeBased) limit = def->Minutes * 60.0 + def->Seconds + kOutcomeSlack;
  if (o.maxSeconds) limit = *o.maxSeconds;
  out << "Autoplay: " << name << " (level number " << number << ") on bike " << options.bike << "\n";

  long long frames = 0;
  int nextLine = 0;
  bool failed = false;
  for (;;) {
    // The step has to sit between beginFrame and endFrame, so that each recorded frame matches
    // exactly one step of the same dt.
    recorder.beginFrame(dt);
    rt.step(dt);
    recorder.endFrame();
    if (afterFrame) afterFrame(rt);
    ++frames;
    // Multiplied from the frame count instead of summed, so rounding does not build up over a long
    // ride.
    r.seconds = static_cast<double>(frames) * dt;
    GameObject* bike = nullptr;
    if (auto* m = rt.FindObjectOfType<GamePlayManager>()) bike = m->PlayerBike();
    // Prints about one line per second of ride time, the first after the first frame because
    // nextLine starts at 0.
    if (r.seconds + 1e-9 >= nextLine) {
      out << statusLine(r.seconds, bike, *gc, bot) << "\n";
      ++nextLine;
    }
    const RideEnd end = rideEndOf(*gc);
    if (end == RideEnd::Completed) {
      r.completed = true;
      break;
    }
    if (end == RideEnd::Failed) {
      failed = true;
      break;
    }
    // Running out of time leaves both completed and failed false; the summary then says Riding and
    // the exit code is 1.
    if (r.seconds >= limit) break;
  }
  r.clockLeft = gc->LevelTime;
  r.finalPose = bikePoseOf(rt);
  r.revives = gm.ReviveCount;
  r.restarts = bot.restartsPressed();
  r.checkpointGap = bot.longestCheckpointGap();
  // Falling back to the earlier count makes the ride show no change in coins if the save data is
  // gone.
  const int coinsAfter = SaveData::Instance() ? SaveData::Instance()->Coins : coinsBefore;
  RideSummary summary;
  summary.levelName = name;
  summary.end = r.completed ? RideEnd::Completed : failed ? RideEnd::Failed : RideEnd::Riding;
  summary.seconds = r.seconds;
  summary.clockLeft = r.clockLeft;
  summary.revives = r.revives;
  summary.coinsBefore = coinsBefore;
  summary.coinsAfter = coinsAfter;
  r.outcome = outcomeLine(summary);
  r.exitCode = r.completed ? 0 : 1;
  // The outcome and final pose must be in the recording before keepRide stores it.
  recorder.recording().outcome = r.outcome;
  recorder.recording().endPose.assign(r.finalPose.begin(), r.finalPose.end());
  // A replay that cannot be kept only causes a warning; the ride's result and exit code stand.
  if (const std::string e = keepRide(DataDir::path(), recorder.recording()); !e.empty())
    Log::warning("The ride's replay was not kept: " + e);
  // Ride time, splits and medal are filled in only when the ride's own timer finished; otherwise
  // these fields stay as they were.
  if (const auto* timer = rt.FindObjectOfType<RideRecorder>(); timer && timer->finished()) {
    const FinishedRide& ride = timer->finishedRide();
    r.rideSeconds = ride.time;
    r.splits = ride.splits;
    r.medal = ride.medal;
    std::string splits;
    for (double s : ride.splits) splits += " " + RideRecordHud::clockText(s);
    out << "Ride: " << RideRecordHud::clockText(ride.time) << " from GO, medal "
        << medalName(ride.medal) << ", splits" << splits << "\n";
  }
  char buf[240];
  std::snprintf(buf, sizeof buf, "Longest ride between checkpoints: %.1f s; restarts pressed: %d", r.checkpointGap,
                r.restarts);
  out << buf << "\n";
  out << r.outcome << "\n";
  return r;
}

int runAutoplay(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  const AutoplayResult r = rideWithBot(options, out);
  // Codes 0 and 1 belong to rides that ran, whose outcome rideWithBot has already printed to out.
  if (r.exitCode == 2) err << r.outcome << "\n";
  return r.exitCode;
}

// Until this is called, setAutoplayRunner has not been given runAutoplay from here.
void installAutoplay() { setAutoplayRunner(&runAutoplay); }

}  // namespace crank::app
