#include "app/headless/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace crank::app {
namespace {

// CLI11's range checks compare, and every comparison with NaN is false: NaN would pass them
// and then never end a run. Checked first, so the ranges only see real numbers.
const CLI::Validator kFinite(
    [](std::string& text) {
      std::size_t used = 0;
      double v = NAN;
      try {
        // stod throws when no number starts the text or when it overflows, as 1e999 does; both end
        // as a refusal.
        v = std::stod(text, &used);
      } catch (const std::exception&) {
        return std::string("not a number: ") + text;
      }
      // stod stops at the first character it cannot use: 60x reads as 60 with 2 of 3 characters
      // used, so it is refused.
      if (used != text.size()) return std::string("not a number: ") + text;
      return std::isfinite(v) ? std::string() : "not a finite number: " + text;
    },
    "FINITE", "FINITE");

// A seed is a whole number that fits 64 bits, written plainly: CLI11 would take "" as 0, and
// wrap "-1" or one beyond 64 bits into some other seed.
const CLI::Validator kSeed(
    [](std::string& text) {
      unsigned long long v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return "expected a whole number from 0 to 18446744073709551615, not '" + text + "'";
      return std::string();
    },
    "SEED", "SEED");

// Longer than any run needs, short enough that frame counts stay exact.
constexpr float kMaxRunSeconds = 1e7f;

}  // namespace

const char* programVersion() { return CRANKSET_VERSION; }

std::optional<ProgramOptions> parseOptions(int argc, char** argv, int& exitCode) {
  ProgramOptions o;
  CLI::App cli{"Crankset - a 3D bicycle stunt game"};
  cli.set_version_flag("--version", std::string("crankset ") + programVersion());
  cli.add_flag("--headless", o.headless, "Run without a window at a fixed frame delta");
  cli.add_option("--fps", o.fps, "Frames per second of the headless clock")
      ->check(kFinite)
      ->check(CLI::Range(1.0f, 10000.0f));
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and logs");
  cli.add_option("--script", o.script, "Script of timed input and calls (file, or - for stdin)");
  cli.add_option("--max-seconds", o.maxSeconds, "End a headless run after this much frame time")
      ->check(kFinite)
      ->check(CLI::PositiveNumber)
      ->check(CLI::Range(0.0f, kMaxRunSeconds));
  cli.add_option("--assets", o.assetsDir, "Folder of the game's data files");
  cli.add_option("--seed", o.seed, "Seed of the game's random source")->check(kSeed);
  cli.add_flag("--autoplay", o.autoplay, "Let the bot ride a level (with --mode, --level, --bike)");
  cli.add_option("--mode", o.mode, "1 Career, 2 Mega Ramp, 3 Free Stunts (--autoplay, --scene)")->check(CLI::Range(1, 3));
  cli.add_option("--level", o.level, "Level within the mode, from 1 (--autoplay, --scene)")->check(CLI::PositiveNumber);
  cli.add_option("--bike", o.bike, "Bike index, from 0")->check(CLI::Range(0, 7));
  cli.add_option("--scene", o.scene, "Start in this scene instead of the splash");
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
  cli.add_flag("--vsync", o.vsync, "Wait for the display's refresh");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last window frame here");
  cli.add_option("--replay", o.replay,
                 "Ride a recorded ride again (a file from replays/ in the data folder)");
  cli.add_option("--graphics", o.graphics, "Graphics for this run, low or high (the setting stays as it is)")
      ->transform(CLI::IsMember({"low", "high"}, CLI::ignore_case));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  }
  return o;
}

}  // namespace crank::app
