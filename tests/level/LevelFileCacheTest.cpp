/*
 * Checks that level files are parsed again only after their folder changes, and that a table built
 * for one level creates objects for that level alone. Each test writes small files into its own
 * data folder and loads them through the cache. Comparing the returned pointers shows whether a
 * parse took place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "level/LevelFileCache.h"
#include "level/LevelTable.h"
#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// The instruction goes into the JSON as it is, so it must not contain quotes or backslashes.
std::string level(int index, const char* instruction) {
  return std::string(R"({"mode": "Career", "index": )") + std::to_string(index) +
         R"(, "Objectives": [{"Instruction": ")" + instruction + R"("}]})";
}

TEST(LevelFileCache, ParsesAFolderOnceAndAgainWhenItsFilesChange) {
  test::TestWorld world;
  const auto dir = world.dataDir() / "levels";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load.
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("career_01.json", level(1, "Go"));
  write("career_02.json", level(2, "Go"));

  // Held to the end of the test, so a later result cannot reuse its address and look unchanged.
  const auto first = LevelFileCache::load(dir);
  ASSERT_EQ(first->levels().size(), 2u);
  EXPECT_EQ(LevelFileCache::load(dir), first) << "an unchanged folder is not parsed again";

  // The longer instruction changes the file's size, so the change can be noticed even if both
  // writes fall within one tick of the file time.
  write("career_02.json", level(2, "Reach the far gate"));  // rewritten: new size
  const auto edited = LevelFileCache::load(dir);
  EXPECT_NE(edited, first);
  EXPECT_EQ(edited->find(2)->objectives[0].instruction, "Reach the far gate");

  write("career_03.json", level(3, "Go"));
  EXPECT_EQ(LevelFileCache::load(dir)->levels().size(), 3u);
  // Adding and removing a file count as changes too, not just new content.
  std::filesystem::remove(dir / "career_01.json");
  EXPECT_EQ(LevelFileCache::load(dir)->find(1), nullptr);
}

TEST(LevelFileCache, OnlyThePlayedLevelGetsSceneObjects) {
  test::TestWorld world;
  const auto dir = world.dataDir() / "levels";
  std::filesystem::create_directories(dir);
  for (int i = 1; i <= 3; ++i)
    std::ofstream(dir / ("career_0" + std::to_string(i) + ".json")) << level(i, "Go");
  std::vector<Level_Data> table;
  // The last argument is the level number to play, not an index. Number 2 is row 1, and rows 0 and
  // 2 stay in the table without a scene object, so positions still match level numbers.
  world.load("s", [&](Runtime& rt) { table = LevelTable::build(rt, *LevelFileCache::load(dir), 2); });
  ASSERT_EQ(table.size(), 3u);
  EXPECT_FALSE(table[0].LevelObject);
  ASSERT_TRUE(table[1].LevelObject);
  EXPECT_EQ(table[1].LevelObject->name(), "Level_2");
  EXPECT_EQ(table[1].Objectives.size(), 1u);
  EXPECT_FALSE(table[2].LevelObject);
}

}  // namespace
}  // namespace crank
