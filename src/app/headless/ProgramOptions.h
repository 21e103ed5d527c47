#pragma once
// Command line of the crankset program.

#include <optional>
#include <string>

namespace crank::app {

struct ProgramOptions {
  bool headless = false;
  float fps = 60.0f;
  std::string dataDir;      // empty: the default data directory
  std::string script;       // file, or "-" for standard input; empty: none
  std::optional<float> maxSeconds;
  std::string assetsDir;    // empty: the built-in assets folder
  unsigned long long seed = 20261222;
  bool autoplay = false;
  int mode = 1, level = 1, bike = 0;
  std::string scene;        // start in this scene instead of the splash (tests, tools)
  int width = 1280, height = 720;
  bool vsync = false;
  std::string screenshot;   // window: write a PNG of the last frame here
  std::string graphics;     // window: "low" or "high" for this run only; empty: the player's setting
  std::string replay;       // a recorded ride to ride again; empty: none
  unsigned long long randomDraws =
      0;  // draws to take from the random source after seeding (replays)
};

// The program's version, as --version prints it after the name.
const char* programVersion();

// Parses argv; on --help or a bad option prints to stdout/stderr and returns the exit code
// through exitCode (set only when the program should stop).
std::optional<ProgramOptions> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace crank::app
