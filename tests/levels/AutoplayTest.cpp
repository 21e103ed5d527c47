/*
 * Runs the headless program with the bot riding and checks what its caller sees: exit code,
 * printed lines and save file. One test takes a whole Career ride through runHeadless; the other
 * calls runAutoplay directly with a level number that is too high and expects an error before
 * anything is printed or saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/headless/Autoplay.h"
#include "app/headless/HeadlessProgram.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

ProgramOptions autoplay(const test::TestWorld& world, int mode, int level) {
  // Without the variable, the assets are looked for under the working directory.
  const char* root = std::getenv("CRANKSET_SOURCE_DIR");
  ProgramOptions o;
  o.headless = true;
  o.autoplay = true;
  o.dataDir = world.dataDir().string();
  o.assetsDir = (std::filesystem::path(root ? root : ".") / "assets").string();
  o.mode = mode;
  o.level = level;
  return o;
}

TEST(Autoplay, TheProgramRidesCareerOneReportingEverySecondAndSavesLikeARide) {
  test::TestWorld world;  // a temporary data directory
  installAutoplay();
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(runHeadless(autoplay(world, 1, 1), in, out, err), 0) << out.str() << err.str();

  std::istringstream lines(out.str());
  std::string line, last;
  int seconds = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("t=", 0) == 0) {
      ++seconds;
      EXPECT_NE(line.find("pos=("), std::string::npos) << line;
      EXPECT_NE(line.find("km/h"), std::string::npos) << line;
    }
    // Holds the final line once the loop ends, so the outcome has to be the last thing printed.
    last = line;
  }
  EXPECT_GT(seconds, 10) << "one line a second for a ride of some 20 s";
  EXPECT_EQ(last.rfind("Outcome: completed Career level 1", 0), 0u) << last;

  std::ifstream file(world.dataDir() / "SavedGame.json");
  // With exceptions turned off, a missing or malformed file yields a discarded value, which the
  // next line reports as a failure.
  const auto saved = nlohmann::json::parse(file, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["Level"], 2) << "the next Career level is open";
  EXPECT_GT(saved["Coins"].get<int>(), 0);
}

TEST(Autoplay, ALevelThatDoesNotExistStopsBeforeAnyRide) {
  test::TestWorld world;
  std::ostringstream out, err;
  EXPECT_EQ(runAutoplay(autoplay(world, 2, 11), out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("mode 2 has no level 11"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "SavedGame.json"));
}

}  // namespace
}  // namespace crank::app
