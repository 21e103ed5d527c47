#pragma once
// Options for a window run that starts riding Career level 1 on the first bike, with its data
// in a fresh folder named after the test.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/headless/ProgramOptions.h"
#include "core/GameManager.h"

namespace crank::test {

inline app::ProgramOptions careerOneInWindow(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("crankset-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto& gm = GameManager::Instance();
  gm.resetForTests();
  gm.CurrentMode = 1;
  gm.CurrentLevel = 1;
  gm.CurrentPlayer = 0;
  app::ProgramOptions o;
  o.dataDir = dir.string();
  o.scene = "GamePlay";
  o.width = 1280;
  o.height = 720;
  return o;
}

}  // namespace crank::test
