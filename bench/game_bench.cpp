// The game's own costs, each beside its floor measured in the same run:
// - a gameplay frame (logic + physics, headless) of Career level 1 with the bike riding, beside
//   a frame of an empty scene and a bare physics step of the same world; target: under 10 % of
//   the 3.3 ms frame budget of 300 fps (330 us);
// - the gameplay scene build on a retry (level files parsed once per run), and the first build
//   that parses them, beside building an empty scene; target: a retry within 5 ms;
// - a cold start of the headless program to the main menu, beside creating the runtime alone.
//   build/default/bench/game_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "level/LevelFileCache.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/CareerOne.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;

constexpr float kFrame = 1.0f / 60.0f;

struct QuietDataDir {
  fs::path dir = fs::temp_directory_path() / ("crankset-game-bench-" + std::to_string(::getpid()));
  QuietDataDir() {
    Log::setStderrEnabled(false);
    fs::create_directories(dir);
  }
  ~QuietDataDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

app::ProgramOptions optionsFor(const QuietDataDir& d, const std::string& scene) {
  app::ProgramOptions o;
  o.headless = true;
  o.dataDir = d.dir.string();
  o.scene = scene;
  return o;
}

// Career 1 on bike 0, countdown over, pedalling.
std::unique_ptr<app::GameSession> ridingSession(const QuietDataDir& d) {
  auto session = std::make_unique<app::GameSession>(optionsFor(d, "GamePlay"), bench::chooseCareerOne);
  Runtime& rt = session->runtime();
  Input::of(rt).setAxis("Vertical", 1.0f);
  for (int i = 0; i < 60 * 6; ++i) rt.step(kFrame);
  return session;
}

void BM_GameplayFrame(benchmark::State& state) {
  QuietDataDir d;
  auto session = ridingSession(d);
  int frames = 0;
  for (auto _ : state) {
    session->runtime().step(kFrame);  // the runtime of whichever session is riding now
    if (++frames == 60 * 20) {  // keep riding the same stretch of road
      state.PauseTiming();
      session.reset();
      session = ridingSession(d);
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// Floor: one physics step of the same world without any game component running.
void BM_GameplayFloorPhysicsStep(benchmark::State& state) {
  QuietDataDir d;
  auto session = ridingSession(d);
  Runtime& rt = session->runtime();
  auto& world = PhysicsWorld::of(rt);
  for (auto _ : state) world.step(rt.time().fixedDeltaTime);
}
BENCHMARK(BM_GameplayFloorPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_FloorEmptyFrame(benchmark::State& state) {
  Runtime rt;
  rt.scenes().registerScene("empty", 0, [](Runtime&) {});
  rt.scenes().buildNow(rt, "empty");
  for (auto _ : state) rt.step(kFrame);
}
BENCHMARK(BM_FloorEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_GameplaySceneBuild(benchmark::State& state) {
  QuietDataDir d;
  app::GameSession session(optionsFor(d, "MainMenu"));
  Runtime& rt = session.runtime();
  for (auto _ : state) rt.scenes().buildNow(rt, "GamePlay");
}
BENCHMARK(BM_GameplaySceneBuild)->Unit(benchmark::kMillisecond);

// The first build of a run, when the level files are parsed too.
void BM_GameplaySceneBuildCold(benchmark::State& state) {
  QuietDataDir d;
  app::GameSession session(optionsFor(d, "MainMenu"));
  Runtime& rt = session.runtime();
  for (auto _ : state) {
    LevelFileCache::clear();
    rt.scenes().buildNow(rt, "GamePlay");
  }
}
BENCHMARK(BM_GameplaySceneBuildCold)->Unit(benchmark::kMillisecond);

void BM_FloorEmptySceneBuild(benchmark::State& state) {
  Runtime rt;
  rt.scenes().registerScene("empty", 0, [](Runtime& r) { r.CreateObject("root"); });
  for (auto _ : state) rt.scenes().buildNow(rt, "empty");
}
BENCHMARK(BM_FloorEmptySceneBuild)->Unit(benchmark::kMicrosecond);

void BM_ColdStartToMainMenu(benchmark::State& state) {
  QuietDataDir d;
  for (auto _ : state) {
    app::GameSession session(optionsFor(d, ""));
    Runtime& rt = session.runtime();
    while (rt.scenes().activeScene().name != "MainMenu") rt.step(kFrame);
  }
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_FloorRuntimeStart(benchmark::State& state) {
  for (auto _ : state) {
    Runtime rt;
    benchmark::DoNotOptimize(&rt);
  }
}
BENCHMARK(BM_FloorRuntimeStart)->Unit(benchmark::kMicrosecond);

}  // namespace
