// How a gameplay frame (logic + physics, headless) grows with what a level holds: against the
// number of loose props (0, 50, 200, 1,000, set out beside the road, at rest) on a 400 m road,
// and against the road's length (200 m to 4 km) without props. Each level is a generated file
// in a copy of the game's data folder, so the whole scene is the real one.
//   build/default/bench/scale_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless/GameSession.h"
#include "level/LevelFileCache.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "support/CareerOne.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;

constexpr float kFrame = 1.0f / 60.0f;

// A straight road of `length` metres on wide ground, the gate at its end, `props` crates in
// rows of ten either side of the road, a metre and a half apart.
std::string levelFile(int length, int props) {
  std::string s = R"({"mode": "Career", "index": 1, "title": "Scale", "isTimeBased": false,
    "start": {"position": [0, 0.5, 0]},
    "Objectives": [{"Instruction": "Ride", "FinishPoint": {"position": [0, 2, )" +
                  std::to_string(length - 10) + R"(], "size": [8, 4, 1]}}],
    "track": [)";
  for (int z = 0; z < length; z += 100) {
    if (z > 0) s += ",";
    s += R"({"name": "Ground)" + std::to_string(z) + R"(", "position": [0, -0.6, )" + std::to_string(z + 40) +
         R"(], "size": [120, 0.2, 100]})";
  }
  s += R"(], "props": [)";
  for (int i = 0; i < props; ++i) {
    const int row = i / 20, side = (i % 20) < 10 ? -1 : 1, col = i % 10;
    const float x = static_cast<float>(side) * (8.0f + 1.5f * static_cast<float>(col));
    const float z = 10.0f + 1.5f * static_cast<float>(row);
    if (i > 0) s += ",";
    s += R"({"name": "Crate)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + ", 0, " +
         std::to_string(z) + R"(], "params": {"mass": 8}})";
  }
  return s + "]}";
}

struct ScaleAssets {
  fs::path root = fs::temp_directory_path() / ("crankset-scale-bench-" + std::to_string(::getpid()));
  fs::path data = root / "data";
  ScaleAssets(int length, int props) {
    Log::setStderrEnabled(false);
    const fs::path real = Assets::root();
    fs::create_directories(root / "assets" / "levels");
    fs::create_directories(data);
    for (const char* dir : {"bikes", "config", "CrossPromotion"})
      fs::copy(real / dir, root / "assets" / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(root / "assets" / "levels" / "career_01.json") << levelFile(length, props);
    realRoot = real;
  }
  ~ScaleAssets() {
    Assets::setRoot(realRoot);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path realRoot;
};

void rideFrames(benchmark::State& state, int length, int props) {
  ScaleAssets assets(length, props);
  app::ProgramOptions o;
  o.headless = true;
  o.dataDir = assets.data.string();
  o.assetsDir = (assets.root / "assets").string();
  o.scene = "GamePlay";
  std::unique_ptr<app::GameSession> session;
  auto start = [&] {  // countdown over, props at rest, riding
    session.reset();
    session = std::make_unique<app::GameSession>(o, bench::chooseCareerOne);
    Input::of(session->runtime()).setAxis("Vertical", 0.6f);
    for (int i = 0; i < 60 * 5; ++i) session->runtime().step(kFrame);
  };
  start();
  int frames = 0;
  for (auto _ : state) {
    session->runtime().step(kFrame);  // the runtime of whichever session is riding now
    if (++frames == 60 * 10) {  // the same stretch of road again
      state.PauseTiming();
      start();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["props"] = props;
  state.counters["metres"] = length;
}

void BM_FrameAgainstProps(benchmark::State& state) { rideFrames(state, 400, static_cast<int>(state.range(0))); }
BENCHMARK(BM_FrameAgainstProps)->Arg(0)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameAgainstLength(benchmark::State& state) { rideFrames(state, static_cast<int>(state.range(0)), 0); }
BENCHMARK(BM_FrameAgainstLength)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
