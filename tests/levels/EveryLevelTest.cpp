#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "app/headless/Autoplay.h"
#include "level/LevelDefinition.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"

namespace crank {
namespace {

std::filesystem::path sourceDir() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

struct Level {
  int mode, index;
};

constexpr float kMostRideAFallCosts = 8.0f;  // seconds of the bot's riding

// GoogleTest accepts letters, digits and underscores here and needs the names to be unique, as in
// MegaRamp_3.
std::string name(const ::testing::TestParamInfo<Level>& info) {
  const char* mode = info.param.mode == 1 ? "Career" : info.param.mode == 2 ? "MegaRamp" : "FreeStunts";
  return std::string(mode) + "_" + std::to_string(info.param.index);
}

// Every level of every mode; the sanitizer build rides every eleventh and the last, which
// keeps its run short and still reaches each mode.
std::vector<Level> levels() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool kSubset = true;
#else
  constexpr bool kSubset = false;
#endif
  std::vector<Level> out;
  const int last = kCareerLevels + kMegaRampLevels + 1;
  for (int n = 1; n <= last; ++n) {
    // With 55 Career and 10 Mega Ramp levels, last is 66 and the subset is 1, 12, 23, 34, 45, 56
    // and 66: five Career levels, Mega Ramp 1 and Free Stunts.
    if (kSubset && n % 11 != 1 && n != last) continue;
    if (n <= kCareerLevels)
      out.push_back({1, n});
    else if (n <= kCareerLevels + kMegaRampLevels)
      out.push_back({2, n - kCareerLevels});
    else
      out.push_back({3, n - kCareerLevels - kMegaRampLevels});
  }
  return out;
}

class EveryLevel : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    // The process id separates test processes running side by side, the counter the tests within
    // one process.
    static std::atomic<int> counter{0};
    dataDir = std::filesystem::temp_directory_path() /
              ("crankset-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override {
    // The overload with an error code keeps a failed delete from throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  std::filesystem::path dataDir;
};

TEST_P(EveryLevel, TheBotRidesItToTheFinishWithinTheClock) {
  app::ProgramOptions o;
  o.headless = true;
  o.dataDir = dataDir.string();
  o.assetsDir = (sourceDir() / "assets").string();
  o.mode = GetParam().mode;
  o.level = GetParam().index;
  o.bike = 0;  // the bike every new player owns
  std::ostringstream out;
  const app::AutoplayResult r = app::rideWithBot(o, out);
  EXPECT_TRUE(r.completed) << r.outcome << "\n" << out.str();
  // A fall anywhere on a Career level costs at most this much riding back from the respawn.
  if (GetParam().mode == 1) {
    EXPECT_LE(r.checkpointGap, kMostRideAFallCosts) << r.outcome;
  }
  // Its medals come from the bot's ride (the medal pass), so the bot earns one: at least
  // bronze where they go by time. A park's go by stunt score, which the stunt tests ride.
  const auto library = LevelFileCache::load(sourceDir() / "assets" / "levels");
  const LevelDefinition* def = library->find(levelNumber(static_cast<GameMode>(o.mode), o.level));
  ASSERT_NE(def, nullptr);
  ASSERT_TRUE(def->medals.has_value())
      << def->file << " has no medals: run the medal pass (assets/levels/README.md)";
  if (!def->medals->byScore) {
    EXPECT_GE(r.medal, Medal::Bronze) << "the bot rode it in " << r.rideSeconds << " s; bronze is "
                                      << def->medals->bronze << " s: run the medal pass";
  }
  EXPECT_EQ(r.exitCode, r.completed ? 0 : 1);
  EXPECT_TRUE(std::filesystem::exists(dataDir / "SavedGame.json")) << "the ride saved its progress";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(levels()), name);

}  // namespace
}  // namespace crank
