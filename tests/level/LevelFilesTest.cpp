/*
 * Follows level files on their way into the game: text through LevelFileParser to a definition or
 * an error, a directory through LevelLibrary to levels and a list of errors, and that library
 * through LevelTable to objects in a scene. Errors start with the file name and the path of the
 * field, and the tests compare that start. kGood serves both the parser test and the directory
 * test, so a change to it has to suit both. The last test reads the game's own level files from
 * the source tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "level/LevelContentBuilder.h"
#include "level/LevelFileParser.h"
#include "level/LevelLibrary.h"
#include "level/LevelTable.h"
#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// Some fields are left out on purpose to show defaults: the finish point and the hazard have no
// tag, the checkpoint has no material, and the second objective has no finish point. The respawn
// position is relative to its checkpoint.
const char* kGood = R"({
  "mode": "Career", "index": 2, "title": "Two gates", "environment": "Desert",
  "isTimeBased": true, "Minutes": 1, "Seconds": 30, "GiveReward": true,
  "RewardLevels": [ { "MinTime": 0, "MaxTime": 100, "RewardInfo": [ { "RewardType": "Coins", "RewardAmount": 150 } ] } ],
  "start": { "position": [0, 0.5, 0] },
  "Objectives": [
    { "Instruction": "Reach the gate", "FinishPoint": { "position": [0, 2, 80] } },
    { "Instruction": null }
  ],
  "Items": [ { "name": "Crate", "SpawnPoint": { "position": [2, 0, 10], "rotation": [0, 90, 0] } } ],
  "track": [ { "name": "Road", "material": "dirt", "position": [0, -0.25, 50], "size": [8, 0.5, 120] } ],
  "checkpoints": [ { "position": [0, 2, 40], "respawn": { "position": [0, -1.5, 2] } } ],
  "hazards": [ { "shape": "Cylinder", "position": [0, 1, 60], "params": { "delay": 2 } } ]
})";

// Without the environment variable the tests must be run from the root of the source tree, or the
// shipped levels are not found.
std::filesystem::path sourceDir() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

TEST(LevelFiles, AGoodFileBecomesItsDefinition) {
  LevelParse p = LevelFileParser::parseText(kGood, "career_02.json");
  // This has to stop the test on failure, because the next line dereferences the level.
  ASSERT_TRUE(p.ok()) << p.error;
  const LevelDefinition& d = *p.level;
  EXPECT_EQ(d.number(), 2);
  EXPECT_EQ(d.Minutes * 60 + d.Seconds, 90);
  ASSERT_EQ(d.objectives.size(), 2u);
  // The file gives neither tag nor trigger for the finish point; the parser adds both.
  EXPECT_EQ(d.objectives[0].finishPoint->tag, "FinishPoint");
  EXPECT_TRUE(d.objectives[0].finishPoint->trigger);
  EXPECT_FALSE(d.objectives[1].instruction.has_value()) << "null is an unset instruction";
  // Sections come in the order track, checkpoints, hazards, which the indexes below rely on. Items
  // and objectives are kept apart and do not count as sections.
  ASSERT_EQ(d.sections.size(), 3u);
  EXPECT_EQ(d.sections[2].pieces[0].tag, "hitProps") << "section default";
  EXPECT_EQ(d.sections[2].pieces[0].params["delay"], 2);
  EXPECT_EQ(d.environment, LevelEnvironment::Desert);
  EXPECT_EQ(d.sections[0].pieces[0].material, "dirt");
  EXPECT_EQ(d.sections[1].pieces[0].material, "") << "left out: the builder picks the section's surface";
}

TEST(LevelFiles, EachBadFieldIsNamedWithItsFile) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each text breaks one rule and is otherwise acceptable, so the error can only come from that
  // rule. Some rules depend on another field: index 11 is too high for MegaRamp, and a missing
  // clock is refused here because isTimeBased is set, while the untimed texts of the limits test
  // load without one.
  for (
      Case c : {
          Case{"{", "x.json: not valid JSON"},
          Case{R"({"mode": "Career", "index": 2})", "x.json: Objectives: missing"},
          Case{R"({"mode": "Sprint", "index": 2, "Objectives": []})",
               "x.json: mode: expected Career, MegaRamp or FreeStunts"},
          Case{R"({"mode": "MegaRamp", "index": 11, "Objectives": []})",
               "x.json: index: expected a number from 1 to 10"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [{"FinishPoint": {"size": [1, 2]}}]})",
              "x.json: Objectives[0].FinishPoint.size: expected 3 numbers"},
          Case{R"({"mode": "Career", "index": 2, "Objectives": [], "trak": []})",
               "x.json: trak: unknown field"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "RewardLevels": [{"MinTime": 60, "MaxTime": 40, "RewardInfo": []}]})",
              "x.json: RewardLevels[0].MaxTime: is below MinTime"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "props": [{"color": [1, 0, 2]}]})",
              "x.json: props[0].color[2]: expected a number from 0 to 1"},
          Case{R"({"mode": "Career", "index": 2, "Objectives": [], "Items": [{"name": "a"}]})",
               "x.json: Items[0].SpawnPoint: missing"},
          Case{R"({"mode": "Career", "index": 2.5, "Objectives": []})",
               "x.json: index: expected a whole number"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "isTimeBased": true, "Minutes": 0, "Seconds": 0})",
              "x.json: Seconds: a timed level (isTimeBased) needs a level time above 0:00"},
          Case{R"({"mode": "Career", "index": 2, "Objectives": [], "isTimeBased": true})",
               "x.json: Seconds: a timed level (isTimeBased) needs a level time above 0:00"},
          Case{R"({"mode": "Career", "index": 2, "Objectives": [], "environment": "Moon"})",
               "x.json: environment: expected Park, Forest, Desert, Harbour or City"},
          Case{R"({"mode": "Career", "index": 2, "Objectives": [], "track": [{"material": 3}]})",
               "x.json: track[0].material: expected a text"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "medalTimes": {"gold": 30, "silver": 20, "bronze": 40}})",
              "x.json: medalTimes: expected gold <= silver <= bronze"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "medalTimes": {"gold": 0, "silver": 20, "bronze": 40}})",
              "x.json: medalTimes.gold: expected a time above 0"},
          Case{
              R"({"mode": "Career", "index": 2, "Objectives": [], "medalTimes": {"gold": 10, "silver": 20}})",
              "x.json: medalTimes.bronze: missing"},
          Case{
              R"({"mode": "FreeStunts", "index": 1, "Objectives": [], "medalScores": {"gold": 10, "silver": 20, "bronze": 5}})",
              "x.json: medalScores: expected gold >= silver >= bronze"},
          Case{
              R"({"mode": "FreeStunts", "index": 1, "Objectives": [], "medalTimes": {"gold": 1, "silver": 2, "bronze": 3},
                    "medalScores": {"gold": 3, "silver": 2, "bronze": 1}})",
              "x.json: medalScores: a level has medal times or medal scores, not both"},
      }) {
    LevelParse p = LevelFileParser::parseText(c.text, "x.json");
    EXPECT_FALSE(p.ok()) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test, and an expected text may leave out the tail of the message.
    EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << c.text << " -> " << p.error;
  }
  // Pieces nested without end are refused, not recursed into.
  std::string deep = R"({"mode": "Career", "index": 2, "Objectives": [], "track": [)";
  // Openers and closers balance, which keeps the text valid JSON. The refusal therefore has to
  // come from the depth rule and not from a syntax error.
  for (int i = 0; i < 2000; ++i) deep += R"({"children": [)";
  for (int i = 0; i < 2000; ++i) deep += "]}";
  deep += "]}";
  LevelParse p = LevelFileParser::parseText(deep, "deep.json");
  // Only the middle of the message is compared, so the path before it and the limit after it can
  // change freely.
  EXPECT_NE(p.error.find("nest deeper than"), std::string::npos) << p.error;
}

// A level file far below the size limit can still hold thousands of pieces, and props stacked
// at one point cost memory with the square of their number once they are rigid bodies.
TEST(LevelFiles, PieceAndPropLimitsAndStackedPropsAreRefused) {
  // Makes a level with a row of pieces along z. A spacing of 0 puts them all on one point, and
  // since no size is given, each piece has the default one.
  auto level = [](const std::string& section, int count, float spacing) {
    std::string text = R"({"mode": "Career", "index": 2, "Objectives": [], ")" + section + R"(": [)";
    for (int i = 0; i < count; ++i)
      text += (i ? "," : "") + std::string(R"({"position": [0, 0, )") + std::to_string(i * spacing) + "]}";
    return text + "]}";
  };
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // empty: the level loads
  };
  // The number of props is checked before their overlap: 2,000 stacked props are refused for their
  // count, 200 for the first pair. Each limit is tried at its value and one above it. The expected
  // messages spell out 1000 and 4000, so they must be edited along with the constants. Indexes
  // start at 0, so track[4000] is the 4,001st piece.
  const std::vector<Case> cases = {
      {"2,000 props at one point", level("props", 2000, 0.0f), "x.json: props: more than 1000 props in one level"},
      {"200 props at one point", level("props", 200, 0.0f), "x.json: props[1]: starts inside props[0]"},
      {"two props overlapping", level("props", 2, 0.5f), "x.json: props[1]: starts inside props[0]"},
      {"props side by side", level("props", 2, 1.0f), ""},
      {"1,000 props apart", level("props", LevelFileParser::kMaxProps, 2.0f), ""},
      {"1,001 props apart", level("props", LevelFileParser::kMaxProps + 1, 2.0f), "x.json: props: more than 1000 props"},
      {"4,000 track pieces apart", level("track", LevelFileParser::kMaxPieces, 2.0f), ""},
      {"4,001 track pieces", level("track", LevelFileParser::kMaxPieces + 1, 2.0f),
       "x.json: track[4000]: more than 4000 pieces in one level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelParse p = LevelFileParser::parseText(c.text, "x.json");
    // Shows that the byte limit is not what refuses these texts, so the piece and prop rules are
    // needed besides it.
    EXPECT_LT(c.text.size(), LevelFileParser::kMaxFileBytes);
    if (*c.error == 0) {
      EXPECT_TRUE(p.ok()) << p.error;
    } else {
      EXPECT_FALSE(p.ok());
      EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    }
  }
}

TEST(LevelFiles, ABadFileIsLeftOutAndTheOthersStillLoad) {
  test::TestWorld world;
  const auto dir = world.dataDir() / "levels";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so each file is complete on disk
  // before the library reads the directory.
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
  // The leading letters fix the order by name, and the expectations depend on it: a_career_02
  // claims level 2 first, so c_twin is the one reported, and the error of b_broken comes before
  // it.
  write("a_career_02.json", kGood);
  write("b_broken.json", R"({"mode": "Career", "index": 3, "Objectives": [{"Instruction": 7}]})");
  write("c_twin.json", kGood);
  write("d_career_04.json", R"({"mode": "Career", "index": 4, "Objectives": [{"Instruction": "Go"}]})");
  // Adds neither a level nor an error: the counts below are two and two without it.
  write("notes.txt", "not a level");

  LevelLibrary lib = LevelLibrary::load(dir);
  ASSERT_EQ(lib.levels().size(), 2u);
  EXPECT_EQ(lib.highestNumber(), 4);
  ASSERT_EQ(lib.errors().size(), 2u);
  EXPECT_EQ(lib.errors()[0], "b_broken.json: Objectives[0].Instruction: expected a text");
  EXPECT_EQ(lib.errors()[1], "c_twin.json: index: Career level 2 is already defined by a_career_02.json");

  std::vector<Level_Data> table;
  // The table is built inside a scene load because it creates objects in the runtime. The errors
  // collected by the library are written to the log on the way.
  world.load("s", [&](Runtime& rt) { table = LevelTable::build(rt, lib); });
  ASSERT_EQ(table.size(), 4u);
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Level file b_broken.json: Objectives[0].Instruction"));
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Levels without a level file ride a stand-in track: 1, 3"));
  // The built level: a root per level, inactive, with its pieces and a checkpoint's respawn marker.
  GameObject* root = table[1].LevelObject.get();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_EQ(table[1].Objectives.size(), 2u);
  EXPECT_EQ(table[1].Objectives[0].FinishPoint->tag(), "FinishPoint");
  // An objective without a finish point in its file keeps its place in the list, with an empty
  // reference.
  EXPECT_FALSE(table[1].Objectives[1].FinishPoint);
  ASSERT_EQ(table[1].Items.size(), 1u);
  EXPECT_EQ(table[1].Items[0].SpawnPoint->transform().position(), Vec3(2, 0, 10));
  Transform* cps = root->transform().find("checkpoints");
  ASSERT_NE(cps, nullptr);
  // Each checkpoint is a holder with two children in a fixed order, first the trigger and then the
  // respawn marker.
  Transform& cp = cps->child(0);
  EXPECT_EQ(cp.child(0).gameObject().tag(), "CheckPoint");
  EXPECT_EQ(cp.child(1).gameObject().name(), "RespawnPoint");
  // The checkpoint stands at (0, 2, 40) and the respawn is offset by (0, -1.5, 2), which gives y =
  // 0.5 and z = 42.
  EXPECT_EQ(cp.child(1).position(), Vec3(0, 0.5f, 42));
  EXPECT_NE(root->transform().find("StartPoint"), nullptr);
}

TEST(LevelFiles, ShippedLevelsAllLoadAndCoverEveryMenuPath) {
  LevelLibrary lib = LevelLibrary::load(sourceDir() / "assets" / "levels");
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lib.errors().empty()) << lib.errors().front();
  // Besides the first Career levels these are the first Mega Ramp level, 56, and the first Free
  // Stunts level, 66.
  for (int n : {1, 2, 3, 56, 66}) EXPECT_NE(lib.find(n), nullptr) << n;
  for (const auto& l : lib.levels()) {
    EXPECT_FALSE(l.objectives.empty()) << l.file;
    // A level that gives a reward must have bands; one that gives none may leave them out.
    EXPECT_TRUE(!l.GiveReward || !l.RewardLevels.empty()) << l.file;
    // A missing instruction is allowed and passes through the "x", but a text that is present must
    // not be empty.
    for (const auto& o : l.objectives) EXPECT_FALSE(o.instruction.value_or("x").empty()) << l.file;
  }
  // One level of each run of Career levels: each run has a look of its own.
  std::set<LevelEnvironment> looks;
  // The result of find is used unchecked, so all five of these levels have to ship. Five different
  // looks use up every environment the parser accepts.
  for (int n : {1, 12, 30, 40, 50}) looks.insert(lib.find(n)->environment);
  EXPECT_EQ(looks.size(), 5u);
}

}  // namespace
}  // namespace crank
