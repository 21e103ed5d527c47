// Cost of the runtime's frame loop: an empty scene, and 1,000 objects with two idle components.

#include <benchmark/benchmark.h>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace {

// Leaves the Component base as it is, so the time measured is the runtime's own per-component
// work.
struct Idle : crank::Component {};

void BM_EmptySceneFrame(benchmark::State& state) {
  crank::Runtime rt;
  rt.scenes().registerScene("empty", 0, [](crank::Runtime&) {});
  rt.scenes().buildNow(rt, "empty");
  for (auto _ : state) rt.step(1.0f / 60.0f);
  // A rate divides the count by the elapsed seconds and the invert flag turns it over: 1,000,000
  // frames in 0.5 s come out as 5e-7 seconds a frame, shown as 500n.
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kNanosecond);

void BM_ThousandObjectsFrame(benchmark::State& state) {
  crank::Runtime rt;
  rt.scenes().registerScene("busy", 0, [](crank::Runtime& r) {
    for (int i = 0; i < 1000; ++i) {
      auto& o = r.CreateObject("o" + std::to_string(i));
      // Two components of one type on each object, 2,000 in the scene.
      o.AddComponent<Idle>();
      o.AddComponent<Idle>();
    }
  });
  rt.scenes().buildNow(rt, "busy");
  rt.step(1.0f / 60.0f);  // Start runs once, outside the measurement
  // The counter is a running total, so the calls of the warm-up frame have to be subtracted.
  const long long before = rt.componentCalls();
  for (auto _ : state) rt.step(1.0f / 60.0f);
  const double calls = static_cast<double>(rt.componentCalls() - before);
  // Calls per frame; the inverted rate below gives the time per call.
  state.counters["component_calls_per_frame"] = calls / static_cast<double>(state.iterations());
  state.counters["ns_per_component_call"] = benchmark::Counter(
      calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandObjectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
