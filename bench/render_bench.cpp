// Frames per second of a ride on Career level 1 in the window program at 1280x720 and
// 1920x1080, on the Low and the High graphics setting (under Mesa's software renderer where
// there is no GPU), beside an empty frame of
// the same size (clear and present: the floor no drawing can go under) and the same ride
// headless, in one run. Offscreen, every swap waits for its frame, so the figures are true.
//   SDL_VIDEODRIVER=offscreen build/default/bench/render_bench
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/default/bench/render_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/headless/GameSession.h"
#include "app/window/GlWindow.h"
#include "app/window/WindowProgram.h"
#include "app/window/render/RenderStats.h"
#include "app/window/render/SceneRenderer.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/render/GraphicsQuality.h"
#include "support/CareerOne.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;
using Clock = std::chrono::steady_clock;

constexpr long long kFrames = 600;  // ten seconds of riding at 60 frames a second

app::ProgramOptions rideOptions(const fs::path& dir, int width = 1280, int height = 720) {
  Log::setStderrEnabled(false);
  fs::create_directories(dir);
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

// Args: width, height, graphics (0 Low, 1 High).
void BM_RideInWindow(benchmark::State& state) {
  const fs::path dir = benchDir();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const GraphicsLevel level = state.range(2) ? GraphicsLevel::High : GraphicsLevel::Low;
  long long frames = 0, drawCalls = 0, triangles = 0, shapes = 0;
  double seconds = 0;
  for (auto _ : state) {
    app::WindowHooks hooks;
    hooks.prepare = bench::chooseCareerOne;
    hooks.fixedDelta = 1.0f / 60.0f;  // the same ride as headless, frame for frame
    Clock::time_point start;
    hooks.started = [&](Runtime& rt, SDL_Window*) {
      GraphicsQuality::set(level);
      Input::of(rt).setAxis("Vertical", 1.0f);
      start = Clock::now();
    };
    hooks.beforeFrame = [&](Runtime&, SDL_Window*, long long frame) { return frame < kFrames; };
    hooks.afterDraw = [&](Runtime& rt, SDL_Window*, long long) {
      const auto& drawn = rt.service<app::RenderStats>();
      drawCalls += drawn.drawCalls;
      triangles += drawn.triangles;
      shapes += drawn.shapesDrawn;
    };
    if (app::runWindow(rideOptions(dir, width, height), hooks) != 0) {
      state.SkipWithError("the window did not open");
      break;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += kFrames;
  }
  report(state, frames, seconds);
  if (frames > 0) {  // what a frame of the ride asks of the GPU, on average
    state.counters["draws"] = static_cast<double>(drawCalls) / static_cast<double>(frames);
    state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(frames);
    state.counters["shapes"] = static_cast<double>(shapes) / static_cast<double>(frames);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RideInWindow)
    ->ArgNames({"w", "h", "high"})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: a window of the same size that only clears and presents.
void BM_EmptyFrameInWindow(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  long long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    app::GlWindow window("Crankset empty frame", width, height, false);
    if (!window.ok()) {
      state.SkipWithError("the window did not open");
      break;
    }
    const auto start = Clock::now();
    for (long long f = 0; f < kFrames; ++f) {
      int dw = 0, dh = 0;
      window.drawableSize(dw, dh);
      app::SceneRenderer::clear(dw, dh);
      window.swap();
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    frames += kFrames;
  }
  report(state, frames, seconds);
}
BENCHMARK(BM_EmptyFrameInWindow)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RideHeadless(benchmark::State& state) {
  const fs::path dir = benchDir();
  long long frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    app::GameSession session(rideOptions(dir), bench::chooseCareerOne);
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

namespace {

// What the widgets cost: the same ride with and without them, in alternating runs of 20
// frames within one window run, so that both see the same stretch of road and the same load
// of the machine. Reports the frame rates and their ratio.
void BM_RideWidgetsOnOff(benchmark::State& state) {
  const fs::path dir = benchDir();
  constexpr long long kFrames2 = 1200, kRun = 20;
  auto shown = [](long long frame) { return (frame / kRun) % 2 == 0; };
  double secondsOn = 0, secondsOff = 0;
  long long framesOn = 0, framesOff = 0;
  for (auto _ : state) {
    app::WindowHooks hooks;
    hooks.prepare = bench::chooseCareerOne;
    hooks.fixedDelta = 1.0f / 60.0f;
    hooks.widgetsShown = shown;
    Clock::time_point last;
    hooks.started = [&](Runtime& rt, SDL_Window*) {
      Input::of(rt).setAxis("Vertical", 1.0f);
      last = Clock::now();
    };
    hooks.beforeFrame = [&](Runtime&, SDL_Window*, long long frame) {
      const auto now = Clock::now();
      // Frame 0 pays for the first draw of every texture: left out.
      if (frame > 1) {
        const double s = std::chrono::duration<double>(now - last).count();
        if (shown(frame - 1)) secondsOn += s, ++framesOn;
        else secondsOff += s, ++framesOff;
      }
      last = now;
      return frame < kFrames2;
    };
    if (app::runWindow(rideOptions(dir), hooks) != 0) {
      state.SkipWithError("the window did not open");
      break;
    }
  }
  const double fpsOn = secondsOn > 0 ? static_cast<double>(framesOn) / secondsOn : 0.0;
  const double fpsOff = secondsOff > 0 ? static_cast<double>(framesOff) / secondsOff : 0.0;
  state.counters["fps_widgets"] = fpsOn;
  state.counters["fps_3d_only"] = fpsOff;
  state.counters["widget_share"] = fpsOff > 0 ? 1.0 - fpsOn / fpsOff : 0.0;  // of a frame with widgets
  fs::remove_all(dir);
}
BENCHMARK(BM_RideWidgetsOnOff)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
