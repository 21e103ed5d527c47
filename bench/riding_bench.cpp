// Per-step cost of the pedalling step and per-frame cost of the follow camera (one ray cast
// against a wall layer), with the heap allocations each makes; both should make none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "camera/BikeCamera.h"
#include "core/GameManager.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "riding/pedalControls.h"

namespace {
// Atomic because an allocation can come from whichever thread is running; only the total matters,
// so relaxed order is enough.
std::atomic<long long> g_allocations{0};
}

// Counting replacements of the global allocation functions (malloc and free underneath).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte. The default array new forwards to this function and is counted too.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the malloc above has to go back through free, in the sized form as well.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace crank;

// A bike ready to be measured. The pointers stay null until the scene builder, which captures this
// object, has run.
struct RidingScene {
  Runtime rt;
  controlHub* hub = nullptr;
  pedalControls* pedals = nullptr;
  BikeCamera* camera = nullptr;
  BikeParts bike;

  RidingScene() {
    Log::setStderrMinimum(LogLevel::Error);
    GameManager::Instance().CurrentPlayer = 0;
    rt.scenes().registerScene("ride", 0, [this](Runtime& r) {
      TestTrack::build(r);
      hub = &r.CreateObject("gameScenario").AddComponent<controlHub>();
      bike = BikeBuilder::build(r, BikeDesign{});
      pedals = &bike.crank->AddComponent<pedalControls>();
      pedals->linkToBike = bike.model;
      pedals->pedalLeft = &bike.pedalLeft->gameObject();
      pedals->pedalRight = &bike.pedalRight->gameObject();
      pedals->CoM = &bike.centreOfMass->gameObject();
      pedals->veloMan = &bike.riderBody->gameObject();
      pedals->stuntBike = bike.root;
      auto& cam = r.CreateObject("Main Camera");
      cam.AddComponent<Camera>();
      camera = &cam.AddComponent<BikeCamera>();
      camera->myCycles = {bike.root};
      camera->bikerMan = {bike.rider};
      // Every layer but the bike's own, so that the sight ray can't stop at the bike: for a layer
      // 3, bit 3 alone would be cleared.
      camera->lineOfSightMask = ~0 & ~(1 << BikeBuilder::kBikeLayer);
    });
    rt.scenes().buildNow(rt, "ride");
    // Only after buildNow, which sets hub.
    hub->Vertical = 0.8f;
    // One simulated second, so the scene is running before anything is measured.
    for (int i = 0; i < 60; ++i) rt.step(1.0f / 60.0f);
  }
};

// Takes the count read just before the timed loop and must be called after it: 500 new allocations
// over 1,000 iterations give 0.5.
void reportAllocations(benchmark::State& state, long long before) {
  state.counters["allocations_per_call"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_PedallingStep(benchmark::State& state) {
  RidingScene s;
  // Called once ahead of the count, so that first-call allocations aren't charged to the loop. The
  // loop calls the component directly, without a runtime frame in between.
  s.pedals->FixedUpdate();
  const long long before = g_allocations.load();
  for (auto _ : state) s.pedals->FixedUpdate();
  reportAllocations(state, before);
}
BENCHMARK(BM_PedallingStep)->Unit(benchmark::kNanosecond);

void BM_FollowCameraFrame(benchmark::State& state) {
  RidingScene s;
  s.camera->LateUpdate();
  const long long before = g_allocations.load();
  for (auto _ : state) s.camera->LateUpdate();
  reportAllocations(state, before);
}
BENCHMARK(BM_FollowCameraFrame)->Unit(benchmark::kNanosecond);

}  // namespace
