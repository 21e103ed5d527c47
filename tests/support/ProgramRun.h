#pragma once
// Runs the built crankset program headless on a script, the way a player's run or a bot's run
// goes, and hands back what it printed, its exit code, its log and its save file.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace crank::test {

// The program sits beside the test programs' folder in the build tree.
inline std::filesystem::path programPath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path().parent_path() / "src" / "crankset";
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ProgramRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // standard output
  nlohmann::json lastState;        // the last `state` line, or null
  std::string log;                 // the run's log file
  nlohmann::json save;             // the save file afterwards, or discarded

  bool logHas(const std::string& text) const { return log.find(text) != std::string::npos; }
};

// `options` are extra command-line words (already quoted where needed).
inline ProgramRun runProgram(const std::filesystem::path& dataDir, const std::string& options,
                             const std::string& script) {
  ProgramRun run;
  const std::filesystem::path scriptFile = dataDir / "run.script";
  std::ofstream(scriptFile) << script;
  const std::string command = "'" + programPath().string() + "' --headless --data-dir '" + dataDir.string() +
                              "' " + options + " --script '" + scriptFile.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[1 << 16];
  std::string line;
  while (std::fgets(buf, sizeof buf, pipe)) {
    line += buf;
    if (line.back() != '\n') continue;  // a line longer than the buffer
    line.pop_back();
    if (!line.empty() && line.front() == '{') run.lastState = nlohmann::json::parse(line, nullptr, false);
    run.lines.push_back(line);
    line.clear();
  }
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = readFile(dataDir / "crankset.log");
  run.save = nlohmann::json::parse(readFile(dataDir / "SavedGame.json"), nullptr, false);
  return run;
}

// Every `state` line a run printed, in order.
inline std::vector<nlohmann::json> statesOf(const ProgramRun& run) {
  std::vector<nlohmann::json> out;
  for (const std::string& line : run.lines)
    if (!line.empty() && line.front() == '{')
      out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

}  // namespace crank::test
