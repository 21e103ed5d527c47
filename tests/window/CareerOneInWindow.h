#pragma once
// Options for a window run that starts riding Career level 1 on the first bike, with its data
// in a fresh folder named after the test.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/headless/ProgramOptions.h"
#include "core/GameManager.h"
#include "platform/engine/Runtime.h"

namespace crank::test {

// The run's choices, set in its runtime before the first scene (WindowHooks::prepare).
inline void rideTheFirstBike(Runtime&) { GameManager::Instance().CurrentPlayer = 0; }

// Career level 1 (the options' default mode and level); ride it with rideTheFirstBike.
inline app::ProgramOptions careerOneInWindow(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("crankset-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::ProgramOptions o;
  o.dataDir = dir.string();
  o.scene = "GamePlay";
  o.width = 1280;
  o.height = 720;
  return o;
}

}  // namespace crank::test
