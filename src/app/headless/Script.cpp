#include "app/headless/Script.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Operations.h"

namespace crank::app {

static std::string fail(int line, const std::string& why) {
  return "line " + std::to_string(line) + ": " + why;
}

ScriptParse parseScript(std::istream& in) {
  ScriptParse out;
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    auto words = Operations::tokenize(text);
    if (words.empty()) continue;
    const std::string verb = words[0];
    const size_t n = words.size() - 1;
    ScriptCommand c{};
    c.line = lineNo;
    auto need = [&](size_t count, const char* usage) {
      if (n == count) return true;
      out.error = fail(lineNo, std::string("usage: ") + usage);
      return false;
    };
    if (verb == "wait") {
      if (!need(1, "wait SECONDS")) return out;
      auto v = ops_detail::parseFloat(words[1]);
      if (!v || *v < 0) return out.error = fail(lineNo, "wait needs a number of seconds >= 0"), out;
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = *v;
    } else if (verb == "frames") {
      if (!need(1, "frames N")) return out;
      auto v = ops_detail::parseInt(words[1]);
      if (!v || *v < 0) return out.error = fail(lineNo, "frames needs a whole number >= 0"), out;
      c.kind = ScriptCommand::Kind::Frames;
      c.frames = *v;
    } else if (verb == "call") {
      if (n < 1) return out.error = fail(lineNo, "usage: call Type.Operation args..."), out;
      c.kind = ScriptCommand::Kind::Call;
      c.name = words[1];
      c.args.assign(words.begin() + 2, words.end());
      if (auto err = Operations::validate(c.name, c.args); !err.empty())
        return out.error = fail(lineNo, err), out;
    } else if (verb == "key") {
      if (!need(2, "key NAME down|up|tap")) return out;
      if (words[2] != "down" && words[2] != "up" && words[2] != "tap")
        return out.error = fail(lineNo, "key action must be down, up or tap"), out;
      c.kind = ScriptCommand::Kind::Key;
      c.name = words[1];
      c.keyAction = words[2];
    } else if (verb == "axis") {
      if (!need(2, "axis NAME VALUE")) return out;
      auto v = ops_detail::parseFloat(words[2]);
      if (!v) return out.error = fail(lineNo, "axis value must be a number"), out;
      c.kind = ScriptCommand::Kind::Axis;
      c.name = words[1];
      c.value = *v;
    } else if (verb == "scene" || verb == "state" || verb == "quit") {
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

}  // namespace crank::app
