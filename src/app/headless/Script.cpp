/*
 * Turns script text into a list of commands that are checked before the first of them runs. Text
 * from a file, a string or a stream ends up in the same line loop, which splits each line into
 * words and picks a branch by the first one. Parsing stops at the first bad line with its number
 * in the error; commands read before it stay in the result, so callers must test ok() before using
 * them.
 */
#include "app/headless/Script.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Operations.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/SafeFile.h"
#include "platform/touch/KeyNames.h"

namespace crank::app {

// Bounds the frame count a wait can turn into: at 10000 frames per second it is 1e11, well within
// a long long.
static constexpr double kMaxWaitSeconds = 1e7;
static constexpr size_t kMaxScriptBytes = 16u << 20;

// The words may quote the script's own bytes: never raw on the terminal.
static std::string fail(int line, const std::string& why) {
  return "line " + std::to_string(line) + ": " + ProblemText::printable(why);
}

ScriptParse parseScript(std::istream& in) {
  ScriptParse out;
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are skipped, so error messages match the line numbers
    // an editor shows.
    ++lineNo;
    // The cut is made before the line is split, so a '#' inside an argument starts a comment as
    // well.
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    auto words = Operations::tokenize(text);
    if (words.empty()) continue;
    const std::string verb = words[0];
    // Words after the verb; "key A tap" gives 2.
    const size_t n = words.size() - 1;
    ScriptCommand c{};
    c.line = lineNo;
    // Checks for an exact argument count and fills in the error itself, so a branch just returns
    // when it is false. It must come before words[1] or words[2] is read.
    auto need = [&](size_t count, const char* usage) {
      if (n == count) return true;
      out.error = fail(lineNo, std::string("usage: ") + usage);
      return false;
    };
    if (verb == "wait") {
      if (!need(1, "wait SECONDS")) return out;
      auto v = ops_detail::parseFloat(words[1]);
      if (!v || *v < 0 || *v > kMaxWaitSeconds)
        return out.error = fail(lineNo, "wait needs a number of seconds from 0 to 10000000"), out;
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = *v;
    } else if (verb == "frames") {
      if (!need(1, "frames N")) return out;
      auto v = ops_detail::parseInt(words[1]);
      if (!v || *v < 0) return out.error = fail(lineNo, "frames needs a whole number >= 0"), out;
      c.kind = ScriptCommand::Kind::Frames;
      c.frames = *v;
    } else if (verb == "call") {
      // Takes one or more words rather than a fixed count; the test also keeps words.begin() + 2
      // below within the vector.
      if (n < 1) return out.error = fail(lineNo, "usage: call Type.Operation args..."), out;
      c.kind = ScriptCommand::Kind::Call;
      c.name = words[1];
      c.args.assign(words.begin() + 2, words.end());
      // Checked here so that a bad call on the last line is reported before earlier lines have
      // changed the game.
      if (auto err = Operations::validate(c.name, c.args); !err.empty())
        return out.error = fail(lineNo, err), out;
    } else if (verb == "key") {
      if (!need(2, "key NAME down|up|tap")) return out;
      if (words[2] != "down" && words[2] != "up" && words[2] != "tap")
        return out.error = fail(lineNo, "key action must be down, up or tap"), out;
      if (!keys::isKeyName(words[1]))
        return out.error = fail(lineNo, "no key named '" + words[1] + "' (A-Z, 0-9, F1-F12, Space, Slash, Escape, "
                                        "Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, "
                                        "UpArrow, DownArrow, LeftArrow, RightArrow)"), out;
      c.kind = ScriptCommand::Kind::Key;
      c.name = words[1];
      c.keyAction = words[2];
    } else if (verb == "axis") {
      if (!need(2, "axis NAME VALUE")) return out;
      auto v = ops_detail::parseFloat(words[2]);
      // The name is tested before the value, so a line with both wrong reports the name.
      if (!keys::isAxisName(words[1]))
        return out.error = fail(lineNo, "no axis named '" + words[1] + "' (Vertical, Horizontal)"), out;
      if (!v) return out.error = fail(lineNo, "axis value must be a number"), out;
      c.kind = ScriptCommand::Kind::Axis;
      c.name = words[1];
      c.value = *v;
    } else if (verb == "scene" || verb == "state" || verb == "quit") {
      // These verbs take no arguments, so the usage text is the verb alone.
      if (!need(0, verb.c_str())) return out;
      c.kind = verb == "scene"   ? ScriptCommand::Kind::Scene
               : verb == "state" ? ScriptCommand::Kind::State
                                 : ScriptCommand::Kind::Quit;
    } else {
      out.error = fail(lineNo, "unknown command '" + verb + "'");
      return out;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

ScriptParse parseScript(const std::string& text) {
  std::istringstream in(text);
  return parseScript(in);
}

ScriptParse readScript(const std::string& source, std::istream& stdinStream) {
  if (source == "-") return parseScript(stdinStream);
  const FileRead file = SafeFile::read(source, kMaxScriptBytes, SafeFile::Links::Follow);
  if (!file.ok) {
    ScriptParse p;
    // No line number here, as no line was parsed; an oversized or unreadable file ends up with an
    // error and no commands.
    p.error = "cannot read it: " + ProblemText::printable(file.error);
    return p;
  }
  return parseScript(file.text);
}

}  // namespace crank::app
