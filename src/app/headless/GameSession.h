#pragma once
// Everything a run of the game needs before its first frame, for the headless and the window
// program alike: the data directory (locked for this game alone) and log file, random seed, assets, scenes, first scene.

#include <functional>
#include <memory>
#include <string>

#include "app/headless/ProgramOptions.h"
#include "platform/engine/DataDirLock.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

// A run that starts straight in a scene stands for the menus' choices: --mode and --level give
// them. The session applies them in its runtime before its prepare step, which may change them.
void applyLevelChoice(const ProgramOptions& options);

class GameSession {
 public:
  // prepare runs in the new runtime before its first scene is built: what the menus would
  // have chosen (GameManager, a save record) goes there.
  using Prepare = std::function<void(Runtime&)>;
  explicit GameSession(const ProgramOptions& options, const Prepare& prepare = {});
  ~GameSession();  // flushes preferences, closes the log file

  Runtime& runtime() { return *runtime_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::unique_ptr<DataDirLock> lock_;  // first in, last out: held while anything may save
  std::unique_ptr<Runtime> runtime_;   // the game's state: save record, preferences, scenes
  std::string error_;
};

}  // namespace crank::app
