/*
 * Holds the track generator to its committed output. One test compares each text it returns with
 * the level file of the same name on disk, and the other parses that same text and checks the
 * fields a level needs. Only the first reads the disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/LevelFileParser.h"
#include "trackgen/TrackGenerator.h"

namespace crank {
namespace {

// Without CRANKSET_SOURCE_DIR the path starts at the working directory, so the tests must then run
// from the source root.
std::filesystem::path levelFolder() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return (env ? std::filesystem::path(env) : std::filesystem::current_path()) / "assets" / "levels";
}

TEST(TrackGenerator, ReproducesTheCommittedLevelFilesByteForByte) {
  const auto files = trackgen::TrackGenerator::all();
  ASSERT_EQ(files.size(), 52u + 9u) << "Career 4-55 and Mega Ramp 2-10";
  EXPECT_EQ(files, trackgen::TrackGenerator::all()) << "two runs agree";
  for (const auto& [name, text] : files) {
    // Binary mode keeps Windows from turning CRLF into LF, which would hide a line-ending
    // difference.
    std::ifstream in(levelFolder() / name, std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(in && committed.str() == text)
        << name << " differs from the generator's output: run trackgen assets/levels and commit the files";
  }
}

TEST(TrackGenerator, EveryLevelItWritesLoadsWithItsLineAndClock) {
  for (const auto& [name, text] : trackgen::TrackGenerator::all()) {
    LevelParse p = LevelFileParser::parseText(text, name);
    ASSERT_TRUE(p.ok()) << p.error;
    const LevelDefinition& d = *p.level;
    EXPECT_GE(d.route.size(), 4u) << name;
    EXPECT_FALSE(d.objectives.empty()) << name;
    for (const LevelObjective& o : d.objectives) {
      EXPECT_TRUE(o.finishPoint.has_value()) << name;
      EXPECT_FALSE(o.instruction.value_or("").empty()) << name;
    }
    EXPECT_TRUE(d.isTimeBased && d.GiveReward && !d.RewardLevels.empty()) << name;
    EXPECT_GT(d.Minutes * 60 + d.Seconds, 20) << name;
  }
}

}  // namespace
}  // namespace crank
