// A keyboard newcomer (see NewcomerRider.h) plays Careers 1 to 10, each lost level ridden again,
// and the run tells every attempt and fall. Headless (the script driver's keyboard) it is a
// regular test of a few seconds; in the window with real key events it takes a few minutes
// (every frame is drawn), so that one is run by hand:
//   window_tests --gtest_also_run_disabled_tests --gtest_filter='NewcomerRide.DISABLED_Careers*'
// CRANKSET_NEWCOMER_LEVELS=5 (or 3-7) limits the levels; CRANKSET_NEWCOMER_TRACE=1 prints every
// key change and, four times a second, where the bike is. CRANKSET_NEWCOMER_SEED=N gives
// another player's run (the reactions' spread), CRANKSET_NEWCOMER_REACTION=0.3 a slower one.
// With CRANKSET_SHOTS=DIR the shots test rides Careers 5 and 10 at 1280x720 and keeps bends,
// kickers and landings there; run it under xvfb-run -a -s '-screen 0 1280x720x24'.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "DriverLeaks.h"
#include "NewcomerRider.h"
#include "XvfbRerun.h"
#include "app/controls/KeyboardControls.h"
#include "app/headless/GameSession.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowEvents.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Runtime.h"
#include "riding/GamePlayManager.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;
using test::NewcomerFall;
using test::NewcomerRider;

constexpr int kMostFailedAttempts = 2;
constexpr int kMostTriesOfALevel = 4;

struct Attempt {
  bool completed = false;
  bool ended = false;       // a panel came up (complete or failed)
  float clockLeft = 0.0f;
  double seconds = 0.0;
  std::vector<NewcomerFall> falls;
};

// The shots a ride keeps: bends, kickers, flights and landings, a few of each.
struct ShotPlan {
  fs::path folder;
  std::string prefix;
  std::map<std::string, int> taken;
  std::map<std::string, double> lastAt;
};

std::vector<RoutePoint> lineOf(const LevelDefinition& def) {
  if (!def.route.empty()) return def.route;
  std::vector<RoutePoint> line{{def.start.position, std::nullopt}};
  for (const LevelObjective& o : def.objectives)
    if (o.finishPoint) line.push_back({o.finishPoint->position, std::nullopt});
  return line;
}

bool shown(const ObjectRef& panel) { return panel.get() && panel->activeInHierarchy(); }

// Which newcomer rides: the seed of his reaction spread, and his reaction time (0: the rider's own).
struct Who {
  int seed = 0;
  float reaction = 0.0f;
};

Who fromEnvironment() {
  Who who;
  if (const char* seed = std::getenv("CRANKSET_NEWCOMER_SEED")) who.seed = std::atoi(seed);
  if (const char* reaction = std::getenv("CRANKSET_NEWCOMER_REACTION")) who.reaction = static_cast<float>(std::atof(reaction));
  return who;
}

using KeySender = std::function<void(const std::string& name, bool down)>;

// One attempt at a level: in the window with real key events, or headless (no shots) with the
// same keys through the script driver's keyboard, as fast as the machine goes.
enum class Where { Window, Headless };

Attempt rideOnce(int level, int attempt, const fs::path& dataDir, ShotPlan* shots, int width,
                 int height, const Who& who = fromEnvironment(), Where where = Where::Window) {
  ProgramOptions o;
  o.dataDir = dataDir.string();
  o.scene = "GamePlay";  // the window takes the level from the options, as --mode / --level
  o.mode = 1;
  o.level = level;
  o.width = width;
  o.height = height;

  const auto library = LevelFileCache::load(Assets::path("levels"));
  const LevelDefinition* def = library->find(levelNumber(GameMode::Career, level));
  EXPECT_NE(def, nullptr) << "Career " << level;
  NewcomerRider rider(def ? lineOf(*def) : std::vector<RoutePoint>{},
                      static_cast<unsigned>(level * 100 + attempt + who.seed * 10000));
  if (who.reaction > 0.0f) rider.reaction = who.reaction;
  const float dt = 1.0f / 60.0f;
  const double limit = (def ? def->Minutes * 60.0 + def->Seconds : 300.0) + 30.0;

  Attempt a;
  std::string pendingShot;
  WindowHooks hooks;
  hooks.prepare = [](Runtime&) { GameManager::Instance().CurrentPlayer = 0; };
  hooks.fixedDelta = dt;
  hooks.started = [](Runtime&, SDL_Window*) { test::pinGraphicsDrivers(); };
  auto watch = [&](Runtime& rt, const KeySender& press) {
    a.seconds += dt;
    auto* gc = rt.FindObjectOfType<KVT_GameController>();
    if (gc) a.clockLeft = gc->LevelTime;
    if (gc && (shown(gc->Game_Elements.LevelComplete) || shown(gc->Game_Elements.FinalComplete))) {
      a.completed = a.ended = true;
      return false;
    }
    if (gc && shown(gc->Game_Elements.LevelFailed)) {
      a.ended = true;
      return false;
    }
    if (a.seconds > limit) return false;
    if (std::getenv("CRANKSET_NEWCOMER_TRACE") && static_cast<int>(a.seconds * 60) % 15 == 0)
      if (auto* m = rt.FindObjectOfType<GamePlayManager>(); m && m->PlayerBike()) {
        const Vec3 p = m->PlayerBike()->transform().position();
        std::printf("  %.2f s at (%.1f, %.1f, %.1f), %.0f m along, %.1f m off the line, %.0f km/h\n", a.seconds, p.x, p.y,
                    p.z, rider.progress(), rider.offLine(), rider.speed());
      }
    for (const auto& k : rider.update(rt, dt)) {
      press(k.name, k.down);
      if (std::getenv("CRANKSET_NEWCOMER_TRACE"))
        std::printf("  %.2f s %s %s (%.0f m, clock %.1f)\n", a.seconds, k.name.c_str(), k.down ? "down" : "up",
                    rider.progress(), a.clockLeft);
    }
    if (shots) {
      auto want = [&](const std::string& kind, bool now) {
        if (!now || shots->taken[kind] >= 2 || a.seconds - shots->lastAt[kind] < 6.0) return;
        shots->lastAt[kind] = a.seconds;
        pendingShot = (shots->folder / (shots->prefix + "-" + kind + "-" + std::to_string(++shots->taken[kind]) + ".png")).string();
      };
      want("bend", a.seconds > 8.0 && !rider.airborne() && rider.bendAhead() > 20.0f);
      want("kicker", rider.onRamp());
      want("air", rider.airborne() && rider.airTime() > 0.45f && rider.airTime() < 0.47f);
      want("landing", !rider.airborne() && rider.sinceLanding() > 0.2f && rider.sinceLanding() < 0.22f && rider.airTime() > 0.5f);
    }
    return true;
  };
  if (where == Where::Headless) {
    GameSession session(o, hooks.prepare);
    EXPECT_TRUE(session.ok()) << session.error();
    if (session.ok()) {
      Runtime& rt = session.runtime();
      KeyboardControls keys(rt);
      while (watch(rt, [&](const std::string& name, bool down) { keys.key(name, down); }))
        rt.step(dt);
    }
    a.falls = rider.falls();
    return a;
  }
  hooks.beforeFrame = [&](Runtime& rt, SDL_Window* w, long long) {
    return watch(rt, [w](const std::string& name, bool down) { WindowEvents::key(w, name, down); });
  };
  hooks.afterDraw = [&](Runtime&, SDL_Window* w, long long) {
    if (pendingShot.empty()) return;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    std::string why;
    EXPECT_TRUE(Screenshot::capture(dw, dh, pendingShot, why)) << why;
    pendingShot.clear();
  };
  EXPECT_EQ(runWindow(o, hooks), 0) << "Career " << level;
  a.falls = rider.falls();
  return a;
}

std::string clockText(float s) {
  char buf[16];
  const int t = std::max(0, static_cast<int>(s));
  std::snprintf(buf, sizeof buf, "%d:%02d", t / 60, t % 60);
  return buf;
}

std::string describe(int level, int attempt, const Attempt& a) {
  std::ostringstream s;
  s << "Career " << level << " attempt " << attempt << ": "
    << (a.completed ? "completed, " + clockText(a.clockLeft) + " to spare"
                    : a.ended ? (a.clockLeft <= 0.5f ? std::string("lost: the clock ran out") : std::string("lost: too many falls"))
                              : std::string("no result in time"))
    << ", " << a.falls.size() << " falls\n";
  for (const NewcomerFall& f : a.falls)
    s << "    fall at " << static_cast<int>(f.distance) << " m, after " << f.checkpoints << " checkpoints, clock "
      << clockText(f.clock) << ": " << f.cause << "\n";
  return s.str();
}

void levelRange(int& first, int& last) {
  first = 1;
  last = 10;
  if (const char* env = std::getenv("CRANKSET_NEWCOMER_LEVELS")) {
    if (std::sscanf(env, "%d-%d", &first, &last) < 2) last = first;
  }
}

fs::path freshDir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("crankset-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Career 3's swerve round the swinging bar is where a keyboard newcomer left the road and
// circled in the field until the clock ran out; its verges and rails keep him on it. Four
// newcomers, each on his first try.
TEST(NewcomerRide, CareerThreeKeepsASwervingNewcomerOnTheRoad) {
  test::withOffscreenDriver([] {
    const fs::path dir = freshDir("newcomer-three");
    for (const Who who : {Who{0, 0.0f}, Who{1, 0.0f}, Who{2, 0.0f}, Who{0, 0.30f}}) {
      const Attempt a = rideOnce(3, 1, dir, nullptr, 640, 360, who);
      EXPECT_TRUE(a.completed) << "seed " << who.seed << ", reaction " << who.reaction << ": " << describe(3, 1, a);
    }
    fs::remove_all(dir);
  });
}

// Careers 1 to 10 (CRANKSET_NEWCOMER_LEVELS narrows them), each lost level ridden again up to
// kMostTriesOfALevel times: the failed attempts in all, every attempt told in the report.
int failedAttempts(const fs::path& dir, const Who& who, Where where, std::string& report) {
  int first = 1, last = 10;
  levelRange(first, last);
  int failed = 0;
  for (int level = first; level <= last; ++level) {
    for (int attempt = 1; attempt <= kMostTriesOfALevel; ++attempt) {
      const Attempt a = rideOnce(level, attempt, dir, nullptr, 640, 360, who, where);
      report += describe(level, attempt, a);
      if (std::getenv("CRANKSET_NEWCOMER_TRACE") || where == Where::Window) {
        std::printf("%s", describe(level, attempt, a).c_str());
        std::fflush(stdout);
      }
      if (a.completed) break;
      ++failed;
    }
  }
  return failed;
}

// The window's ride, every frame drawn: a few minutes.
TEST(NewcomerRide, DISABLED_CareersOneToTenWithAtMostTwoFailedAttempts) {
  test::withOffscreenDriver([] {
    const fs::path dir = freshDir("newcomer");
    std::string report;
    EXPECT_LE(failedAttempts(dir, fromEnvironment(), Where::Window, report), kMostFailedAttempts)
        << report;
    fs::remove_all(dir);
  });
}

// The same ride headless, the same keys through the script driver's keyboard, at full speed: four
// newcomers (three reaction spreads at a quarter of a second, one slower player), each with at
// most two failed attempts over the ten levels. CRANKSET_NEWCOMER_SEED / _REACTION ride one.
TEST(NewcomerRide, CareersOneToTenHeadlessWithAtMostTwoFailedAttempts) {
  const fs::path dir = freshDir("newcomer-headless");
  std::vector<Who> newcomers{Who{0, 0.0f}, Who{1, 0.0f}, Who{2, 0.0f}, Who{0, 0.30f}};
  if (std::getenv("CRANKSET_NEWCOMER_SEED") || std::getenv("CRANKSET_NEWCOMER_REACTION"))
    newcomers = {fromEnvironment()};
  for (const Who& who : newcomers) {
    std::string report;
    const int failed = failedAttempts(dir, who, Where::Headless, report);
    std::printf("seed %d, reaction %.2f s: %d failed attempts\n%s", who.seed,
                who.reaction > 0 ? who.reaction : 0.25f, failed, report.c_str());
    EXPECT_LE(failed, kMostFailedAttempts)
        << "seed " << who.seed << ", reaction " << who.reaction << ":\n"
        << report;
  }
  fs::remove_all(dir);
}

TEST(NewcomerRide, DISABLED_ShotsOfBendsKickersAndLandings) {
  const char* out = std::getenv("CRANKSET_SHOTS");
  if (!out) GTEST_SKIP() << "set CRANKSET_SHOTS to a folder";
  fs::create_directories(out);
  const fs::path dir = freshDir("newcomer-shots");
  for (int level : {5, 10}) {
    ShotPlan plan{out, "career" + std::to_string(level), {}, {}};
    const Attempt a = rideOnce(level, 1, dir, &plan, 1280, 720);
    std::printf("%s", describe(level, 1, a).c_str());
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace crank::app
