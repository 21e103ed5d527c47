#include "app/headless/Autoplay.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/bot/RidingBot.h"
#include "app/headless/GameSession.h"
#include "app/headless/HeadlessProgram.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelFileParser.h"
#include "menus/BikeRoster.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Assets.h"
#include "riding/GamePlayManager.h"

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
  return line.size() >= 2 ? line : std::vector<RoutePoint>{};
}

bool shown(const ObjectRef& panel) { return panel.get() && panel->activeInHierarchy(); }

std::string clockText(float seconds) {
  const int s = std::max(0, static_cast<int>(std::ceil(seconds)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
  return buf;
}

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

AutoplayResult rideWithBot(const ProgramOptions& options, std::ostream& out) {
  AutoplayResult r;
  if (options.mode < 1 || options.mode > 3 || options.level < 1 || options.level > levelsOfMode(options.mode)) {
    r.outcome = "--autoplay: mode " + std::to_string(options.mode) + " has no level " + std::to_string(options.level);
    return r;
  }
  // The shipped roster is read only now, from the data files this run uses.
  if (!options.assetsDir.empty()) Assets::setRoot(options.assetsDir);
  const int bikes = std::max(1, static_cast<int>(BikeRoster::load().size()));
  if (options.bike >= bikes) {
    r.outcome = "--bike " + std::to_string(options.bike) + ": the bike roster has " + std::to_string(bikes) +
                (bikes == 1 ? " bike (0)" : " bikes (0 to " + std::to_string(bikes - 1) + ")");
    return r;
  }
  // What the menus leave behind for the gameplay scene; the save file is read at its start.
  GameManager& gm = GameManager::Instance();
  gm.Initialized = false;
  gm.GameStatus.clear();
  gm.Objectives = 0;
  gm.ReviveCount = 0;
  gm.CurrentMode = options.mode;
  gm.CurrentLevel = options.level;
  gm.CurrentPlayer = options.bike;

  ProgramOptions o = options;
  o.scene = "GamePlay";
  GameSession session(o);
  if (!session.ok()) {
    r.outcome = session.error();
    return r;
  }
  Runtime& rt = session.runtime();
  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  if (!gc) {
    r.outcome = "--autoplay: the gameplay scene has no level controller";
    return r;
  }
  const GameMode mode = static_cast<GameMode>(options.mode);
  const int number = levelNumber(mode, options.level);
  const auto library = LevelFileCache::load(Assets::path("levels"));
  const LevelDefinition* def = library->find(number);
  const std::string name = std::string(gameModeName(mode)) + " level " + std::to_string(options.level) +
                           (def && !def->title.empty() ? " \"" + def->title + "\"" : "");

  auto& bot = rt.CreateObject("RidingBot").AddComponent<RidingBot>();
  if (def) bot.route = routeOf(*def);
  const int coinsBefore = SaveData::Instance() ? SaveData::Instance()->Coins : 0;

  const float dt = 1.0f / o.fps;
  double limit = kUntimedLimit;
  if (def && def->isTimeBased) limit = def->Minutes * 60.0 + def->Seconds + kOutcomeSlack;
  if (o.maxSeconds) limit = *o.maxSeconds;
  out << "Autoplay: " << name << " (level number " << number << ") on bike " << options.bike << "\n";

  long long frames = 0;
  int nextLine = 0;
  bool failed = false;
  for (;;) {
    rt.step(dt);
    ++frames;
    r.seconds = static_cast<double>(frames) * dt;
    GameObject* bike = nullptr;
    if (auto* m = rt.FindObjectOfType<GamePlayManager>()) bike = m->PlayerBike();
    if (r.seconds + 1e-9 >= nextLine) {
      out << statusLine(r.seconds, bike, *gc, bot) << "\n";
      ++nextLine;
    }
    if (shown(gc->Game_Elements.LevelComplete) || shown(gc->Game_Elements.FinalComplete)) {
      r.completed = true;
      break;
    }
    if (shown(gc->Game_Elements.LevelFailed)) {
      failed = true;
      break;
    }
    if (r.seconds >= limit) break;
  }
  r.clockLeft = gc->LevelTime;
  r.revives = gm.ReviveCount;
  r.restarts = bot.restartsPressed();
  r.checkpointGap = bot.longestCheckpointGap();
  const int coinsAfter = SaveData::Instance() ? SaveData::Instance()->Coins : coinsBefore;
  char buf[240];
  if (r.completed)
    std::snprintf(buf, sizeof buf, "Outcome: completed %s in %.1f s, %s left on the clock, %d revives, coins %d -> %d",
                  name.c_str(), r.seconds, clockText(r.clockLeft).c_str(), r.revives, coinsBefore, coinsAfter);
  else if (failed)
    std::snprintf(buf, sizeof buf, "Outcome: failed %s after %.1f s (%d revives, clock %s)", name.c_str(), r.seconds,
                  r.revives, clockText(r.clockLeft).c_str());
  else
    std::snprintf(buf, sizeof buf, "Outcome: gave up on %s after %.1f s without a result", name.c_str(), r.seconds);
  r.outcome = buf;
  r.exitCode = r.completed ? 0 : 1;
  std::snprintf(buf, sizeof buf, "Longest ride between checkpoints: %.1f s; restarts pressed: %d", r.checkpointGap,
                r.restarts);
  out << buf << "\n";
  out << r.outcome << "\n";
  return r;
}

int runAutoplay(const ProgramOptions& options, std::ostream& out, std::ostream& err) {
  const AutoplayResult r = rideWithBot(options, out);
  if (r.exitCode == 2) err << r.outcome << "\n";
  return r.exitCode;
}

void installAutoplay() { setAutoplayRunner(&runAutoplay); }

}  // namespace crank::app
