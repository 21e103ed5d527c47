#pragma once
// Everything a run of the game needs before its first frame, for the headless and the window
// program alike: the data directory (locked for this game alone) and log file, random seed, assets, scenes, first scene.

#include <memory>
#include <string>

#include "app/headless/ProgramOptions.h"
#include "platform/engine/DataDirLock.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

// A run that starts straight in a scene stands for the menus' choices: --mode and --level give
// them. The programs call this before they open their session; tests that set GameManager
// themselves do not.
void applyLevelChoice(const ProgramOptions& options);

class GameSession {
 public:
  explicit GameSession(const ProgramOptions& options);
  ~GameSession();  // flushes preferences, closes the log file

  Runtime& runtime() { return *runtime_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<DataDirLock> lock_;  // first in, last out: held while anything may save
  std::unique_ptr<Runtime> runtime_;
  std::string error_;
};

}  // namespace crank::app
