/*
 * Gives each test its own runtime, temporary data directory and fixed random seed, and moves time
 * only by stepping frames of equal length.
 */
#include "support/TestWorld.h"

#include <atomic>
#include <cmath>
#include <unistd.h>

#include "platform/engine/DataDir.h"
#include "platform/engine/Random.h"

namespace crank::test {

// Process id and counter keep parallel runs and several worlds apart; a folder left by an earlier
// process with the same id is emptied first.
static std::filesystem::path freshDataDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("crankset-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TestWorld::TestWorld(float fps) : dataDir_(freshDataDir()), dt_(1.0f / fps) {
  Log::setStderrMinimum(LogLevel::Warning);
  start();
}

void TestWorld::start() {
  runtime_ = std::make_unique<Runtime>();
  nextBuildIndex_ = 0;
  DataDir::set(dataDir_);
  Random::seed(12345);
}

void TestWorld::restart() {
  // The old runtime must be gone before start() builds the next, so the two never overlap.
  runtime_.reset();
  start();
}

TestWorld::~TestWorld() {
  runtime_.reset();
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::load(const std::string& name, std::function<void(Runtime&)> build) {
  rt().scenes().registerScene(name, nextBuildIndex_++, std::move(build));
  rt().scenes().buildNow(rt(), name);
}

void TestWorld::frames(int n) {
  for (int i = 0; i < n; ++i) rt().step(dt_);
}

void TestWorld::seconds(double s) { frames(static_cast<int>(std::llround(s / dt_))); }

bool TestWorld::until(const std::function<bool()>& pred, double maxSeconds) {
  const auto limit = static_cast<long long>(std::llround(maxSeconds / dt_));
  for (long long i = 0; i < limit; ++i) {
    if (pred()) return true;
    rt().step(dt_);
  }
  // One last look, as the final step may have made it true.
  return pred();
}

}  // namespace crank::test
