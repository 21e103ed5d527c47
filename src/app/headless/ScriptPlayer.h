#pragma once
// Plays a parsed script against a running game: between frames it runs the commands up to
// the next wait and tells the frame loop how many frames to run. Its keys are the player's:
// they go through the same keyboard as the window's real keys (menus and tips first, then
// pedalling and steering), the window's own when it runs in one.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/controls/KeyboardControls.h"
#include "app/headless/Script.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptCommand> commands, Runtime& rt, float fps, std::ostream& out,
               std::ostream& err, KeyboardControls* keys = nullptr);

  // Call before each frame. Returns false when the script has ended (or failed, or quit).
  bool beforeFrame();
  int exitCode() const { return exitCode_; }

 private:
  bool runCommand(const ScriptCommand& c);

  std::unique_ptr<KeyboardControls> ownKeys_;  // without a window's keyboard
  KeyboardControls& keys_;
  std::vector<std::string> tapped_;  // keys a tap let go of after the next frame
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  long long framesToRun_ = 0;
  Runtime& rt_;
  float fps_;
  std::ostream& out_;
  std::ostream& err_;
  int exitCode_ = 0;
  bool stopped_ = false;
};

}  // namespace crank::app
