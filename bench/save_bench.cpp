// One save and one load of the default record, beside the floor of the same work done bare:
// SHA-256 of the same 1,294-byte text, and writing a file of the same size with the same flush
// and rename. Target: a save within 3x of the floor.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "core/Sha256.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;
using namespace crank;

// A data folder of its own for the run. Argument 0: the temp folder (a disk here, where the
// flushes dominate and vary); 1: shared memory, where flushing is free and what is left is the
// cost of our own work.
struct BenchDataDir {
  fs::path dir;
  explicit BenchDataDir(const benchmark::State& state) {
    const fs::path base = state.range(0) == 1 && fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = base / ("crankset-save-bench-" + std::to_string(::getpid()));
    Log::setStderrEnabled(false);
    fs::create_directories(dir);
    DataDir::set(dir);
    SaveData::Instance() = std::make_unique<SaveData>();
  }
  ~BenchDataDir() {
    std::error_code ec;
    fs::remove_all(dir, ec);
    DataDir::reset();
  }
};

const std::string& hashedText() {
  static const std::string text = [] {
    SaveData::Instance() = std::make_unique<SaveData>();
    return KVT_SaveLoad::SaveObjectJSON();
  }();
  return text;
}

void sha256(const std::string& text) { benchmark::DoNotOptimize(Sha256::of(text)); }

void BM_FloorSha256(benchmark::State& state) {
  const std::string& text = hashedText();
  for (auto _ : state) sha256(text);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FloorSha256)->Unit(benchmark::kMicrosecond);

void BM_FloorWrite(benchmark::State& state) {
  BenchDataDir data(state);
  const std::string content(1294 + 64, 'x');
  const fs::path file = data.dir / "floor.json";
  for (auto _ : state) benchmark::DoNotOptimize(writeFileAtomically(file, content));
}
BENCHMARK(BM_FloorWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Floor(benchmark::State& state) {
  BenchDataDir data(state);
  const std::string& text = hashedText();
  const std::string content(1294 + 64, 'x');
  const fs::path file = data.dir / "floor.json";
  for (auto _ : state) {
    sha256(text);
    benchmark::DoNotOptimize(writeFileAtomically(file, content));
  }
}
BENCHMARK(BM_Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveProgress(benchmark::State& state) {
  BenchDataDir data(state);
  KVT_SaveLoad::SaveProgress();  // a good file to keep as the backup, as in play
  for (auto _ : state) KVT_SaveLoad::SaveProgress();
}
BENCHMARK(BM_SaveProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LoadProgress(benchmark::State& state) {
  BenchDataDir data(state);
  KVT_SaveLoad::SaveProgress();
  for (auto _ : state) {
    SaveData::Instance() = std::make_unique<SaveData>();
    KVT_SaveLoad::LoadProgress();
  }
}
BENCHMARK(BM_LoadProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
