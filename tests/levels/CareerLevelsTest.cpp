/*
 * Reads the level files from disk and checks that no instruction text appears twice among the
 * objectives of the Career levels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "level/LevelFileParser.h"

namespace crank {
namespace {

// Without the variable the path starts at the working directory, so the tests must then run from
// the source root.
std::filesystem::path levelFolder() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return (env ? std::filesystem::path(env) : std::filesystem::current_path()) / "assets" / "levels";
}

std::vector<LevelDefinition> careerLevels() {
  std::vector<LevelDefinition> out;
  for (const auto& entry : std::filesystem::directory_iterator(levelFolder())) {
    if (entry.path().extension() != ".json") continue;
    LevelParse p = LevelFileParser::parseFile(entry.path());
    // A file that fails to parse is skipped here without a word; the level count checked in the
    // test exposes it.
    if (p.ok() && p.level->mode == GameMode::Career) out.push_back(*p.level);
  }
  return out;
}

TEST(CareerLevels, EveryInstructionOfTheCareerIsItsOwn) {
  const auto levels = careerLevels();
  ASSERT_EQ(levels.size(), static_cast<size_t>(kCareerLevels));
  std::map<std::string, std::string> seen;  // instruction -> the level that has it
  for (const LevelDefinition& d : levels)
    for (const LevelObjective& o : d.objectives) {
      const std::string text = o.instruction.value_or("");
      ASSERT_FALSE(text.empty()) << d.file;
      // emplace keeps the earlier entry, so on a repeat it->second names the level that had the
      // text first.
      const auto [it, fresh] = seen.emplace(text, d.file);
      EXPECT_TRUE(fresh) << d.file << " says \"" << text << "\" like " << it->second;
    }
}

}  // namespace
}  // namespace crank
