/*
 * Feeds a parsed script into the running game, between frames. The main loop calls beforeFrame
 * ahead of each step; it runs commands until one asks for frames, then counts those down one per
 * call. Once it returns false the script is over for good, and the exit code tells whether a call
 * failed.
 */
#include "app/headless/ScriptPlayer.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Operations.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/StateReport.h"
#include "platform/input/Input.h"

namespace crank::app {

// Without a keyboard from the caller it makes its own; keys_ refers to it, so ownKeys_ has to be
// initialised first.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, Runtime& rt, float fps,
                           std::ostream& out, std::ostream& err, KeyboardControls* keys)
    : ownKeys_(keys ? nullptr : std::make_unique<KeyboardControls>(rt)),
      keys_(keys ? *keys : *ownKeys_),
      commands_(std::move(commands)),
      rt_(rt),
      fps_(fps),
      out_(out),
      err_(err) {}

bool ScriptPlayer::beforeFrame() {
  if (stopped_) return false;
  // A tapped key is released only now, after one whole frame has seen it down.
  for (const std::string& name : tapped_) keys_.key(name, false);
  tapped_.clear();
  // Wait and Frames with 0 leave the count at zero, so the next command runs before the same
  // frame.
  while (framesToRun_ == 0) {
    if (next_ >= commands_.size()) {
      stopped_ = true;
      return false;
    }
    // A call that quits the game ends the script there.
    if (!runCommand(commands_[next_++]) || Application::quitRequested()) {
      stopped_ = true;
      return false;
    }
  }
  --framesToRun_;
  return true;
}

bool ScriptPlayer::runCommand(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::Wait:
      // Rounded to whole frames: at 60 fps 0.5 s is 30 frames, and 0.001 s is none.
      framesToRun_ = std::llround(c.seconds * fps_);
      return true;
    case K::Frames:
      framesToRun_ = c.frames;
      return true;
    case K::Call: {
      const CallResult r = Operations::call(rt_, c.name, c.args);
      if (!r.ok) {
        err_ << "script line " << c.line << ": " << ProblemText::printable(r.error) << "\n";
        exitCode_ = 3;
        return false;
      }
      return true;
    }
    case K::Key:
      // Both down and tap press the key.
      keys_.key(c.name, c.keyAction != "up");
      if (c.keyAction == "tap") tapped_.push_back(c.name);
      return true;
    case K::Axis:
      Input::of(rt_).setAxis(c.name, c.value);
      return true;
    case K::Scene:
      out_ << rt_.scenes().activeScene().name << std::endl;
      return true;
    case K::State:
      out_ << StateReport::collect(rt_).dump() << std::endl;
      return true;
    case K::Quit:
      return false;
  }
  return false;
}

}  // namespace crank::app
