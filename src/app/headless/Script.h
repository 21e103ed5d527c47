#pragma once
// The headless program's script: one command per line, run in order between frames.
//   wait SECONDS | frames N | call Type.Operation args... | key NAME down|up|tap
//   axis NAME VALUE | scene | state | quit        ('#' starts a comment)

#include <istream>
#include <string>
#include <vector>

namespace crank::app {

struct ScriptCommand {
  enum class Kind { Wait, Frames, Call, Key, Axis, Scene, State, Quit };
  Kind kind;
  int line = 0;
  double seconds = 0;         // Wait
  long long frames = 0;       // Frames
  std::string name;           // Call: Type.Operation; Key/Axis: the input name
  std::vector<std::string> args;  // Call arguments
  std::string keyAction;      // Key: down, up, tap
  float value = 0;            // Axis
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." on the first bad line
  bool ok() const { return error.empty(); }
};

// Calls are checked against the registered public operations, key and axis names against
// the names the input devices write.
ScriptParse parseScript(std::istream& in);
ScriptParse parseScript(const std::string& text);
// The script named on the command line: a regular file, or "-" for standard input.
ScriptParse readScript(const std::string& source, std::istream& stdinStream);

}  // namespace crank::app
