// Frames per second of a ride on Career level 1 in the window program (under Mesa's software
// renderer where there is no GPU) at 1280x720 and 1920x1080, on the Low and High graphics
// settings, beside an empty frame (no scene: the clear, the sky and the swap) of the same size
// and the same ride headless, all in one run:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/default/bench/render_bench
// It reads the repository's assets/ wherever it is started from (or $CRANKSET_ASSETS).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "BenchAssets.h"
#include "app/headless/GameSession.h"
#include "app/window/WindowProgram.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/GraphicsQuality.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;
using Clock = std::chrono::steady_clock;

constexpr long long kFrames = 600;  // ten seconds of riding at 60 frames a second
constexpr long long kWarmUp = 30;   // shader builds and first uploads

app::ProgramOptions rideOptions(const fs::path& dir, int width, int height) {
  bench::useRealAssets();
  Log::setStderrEnabled(false);
  fs::create_directories(dir);
  auto& gm = GameManager::Instance();
  gm.resetForTests();
  gm.CurrentMode = 1;
  gm.CurrentLevel = 1;
  gm.CurrentPlayer = 0;
  app::ProgramOptions o;
  o.dataDir = dir.string();
  o.scene = "GamePlay";
  o.width = width;
  o.height = height;
  return o;
}

fs::path benchDir() { return fs::temp_directory_path() / ("crankset-render-bench-" + std::to_string(::getpid())); }

void report(benchmark::State& state, long long frames, double seconds) {
  state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
  state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
}

// Args: width, height, graphics (0 Low, 1 High), scene (0 empty, 1 the ride).
void BM_WindowFrame(benchmark::State& state) {
  const fs::path dir = benchDir();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto level = state.range(2) ? GraphicsLevel::High : GraphicsLevel::Low;
  const bool ride = state.range(3) != 0;
  long long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    app::WindowHooks hooks;
    hooks.fixedDelta = 1.0f / 60.0f;  // the same ride every time, frame for frame
    Clock::time_point start;
    hooks.started = [&](Runtime& rt, SDL_Window*) {
      GraphicsQuality::set(level);
      if (!ride) {
        rt.scenes().registerScene("Empty", 90, [](Runtime&) {});
        rt.scenes().buildNow(rt, "Empty");
      }
      Input::of(rt).setAxis("Vertical", 1.0f);
    };
    hooks.beforeFrame = [&](Runtime&, SDL_Window*, long long frame) {
      if (frame == kWarmUp) start = Clock::now();
      return frame < kWarmUp + kFrames;
    };
    app::ProgramOptions o = rideOptions(dir, width, height);
    if (!ride) o.scene.clear();
    if (app::runWindow(o, hooks) != 0) {
      state.SkipWithError("the window did not open");
      break;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += kFrames;
  }
  report(state, frames, seconds);
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"w", "h", "high", "ride"})
    ->Args({1280, 720, 0, 0})
    ->Args({1280, 720, 0, 1})
    ->Args({1280, 720, 1, 1})
    ->Args({1920, 1080, 0, 0})
    ->Args({1920, 1080, 0, 1})
    ->Args({1920, 1080, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RideHeadless(benchmark::State& state) {
  const fs::path dir = benchDir();
  long long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    app::GameSession session(rideOptions(dir, 1280, 720));
    Runtime& rt = session.runtime();
    Input::of(rt).setAxis("Vertical", 1.0f);
    const auto start = Clock::now();
    for (long long f = 0; f < kFrames; ++f) rt.step(1.0f / 60.0f);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += kFrames;
  }
  report(state, frames, seconds);
  fs::remove_all(dir);
}
BENCHMARK(BM_RideHeadless)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
