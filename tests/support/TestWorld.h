#pragma once
// A small world for tests: its own runtime (a fresh game), a temporary data directory,
// captured log lines, and frames stepped at a fixed delta.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace crank::test {

class TestWorld {
 public:
  explicit TestWorld(float fps = 60.0f);
  ~TestWorld();

  Runtime& rt() { return *runtime_; }
  // The game starts again: a fresh runtime over the same data directory and log capture.
  void restart();
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  float frameDelta() const { return dt_; }

  // Registers a scene under a name (build index = order of registration) and builds it now.
  void load(const std::string& name, std::function<void(Runtime&)> build);
  void frames(int n);
  void seconds(double s);  // runs round(s * fps) frames
  // Runs frames until pred holds or maxSeconds of frame time pass; true if it held.
  bool until(const std::function<bool()>& pred, double maxSeconds = 30.0);

 private:
  void start();

  std::filesystem::path dataDir_;
  LogCapture log_;
  std::unique_ptr<Runtime> runtime_;
  float dt_;
  int nextBuildIndex_ = 0;
};

}  // namespace crank::test
