#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/LevelContentBuilder.h"
#include "level/LevelFileParser.h"
#include "platform/engine/Runtime.h"
#include "support/TestWorld.h"
#include "trackgen/MedalFields.h"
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
  ASSERT_EQ(files.size(), 52u + 10u) << "Career 4-55 and Mega Ramp 1-10";
  EXPECT_EQ(files, trackgen::TrackGenerator::all()) << "two runs agree";
  for (const auto& [name, text] : files) {
    std::ifstream in(levelFolder() / name, std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    // All but the medal line, which the medal pass writes from the bot's ride.
    EXPECT_TRUE(in && committed.str() == trackgen::MedalFields::withLine(
                                             text, trackgen::MedalFields::lineOf(committed.str())))
        << name
        << " differs from the generator's output: run trackgen assets/levels and commit the files";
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

// The mega kicker is bent in planks; its take-off zone, a child of the steepest plank, must sit
// level just over the top edge, 10 m up or more, or the stunt never starts where the bike flies.
TEST(TrackGenerator, MegaRampKickersRiseTenMetresWithTheirLipAtTheTop) {
  for (const auto& [name, text] : trackgen::TrackGenerator::all()) {
    if (name.rfind("megaramp", 0) != 0) continue;
    LevelParse p = LevelFileParser::parseText(text, name);
    ASSERT_TRUE(p.ok()) << p.error;
    test::TestWorld world;
    GameObject* root = nullptr;
    world.load("s", [&](Runtime& rt) { root = LevelContentBuilder::build(rt, *p.level).LevelObject.get(); });
    ASSERT_NE(root, nullptr);
    Transform* ramps = root->transform().find("stuntRamps");
    ASSERT_NE(ramps, nullptr) << name;
    Transform* lip = ramps->child(0).find("Lip");
    ASSERT_NE(lip, nullptr) << name;
    EXPECT_EQ(lip->gameObject().tag(), "triggerExit");
    EXPECT_GE(lip->position().y - 1.0f, 10.0f) << name << ": the lip zone starts a metre under the lip";
    EXPECT_GT(lip->up().y, 0.999f) << name << ": the zone stands level";
    // Just past the top edge of the lip plank's face, the highest point of the kicker.
    const LevelPiece* piece = nullptr;
    for (const LevelSection& sec : p.level->sections)
      if (sec.name == "stuntRamps") piece = &sec.pieces.front();
    ASSERT_NE(piece, nullptr);
    const Transform& plank = ramps->child(0);
    const Vec3 edge = plank.position() + plank.up() * (piece->size.y / 2) + plank.forward() * (piece->size.z / 2);
    EXPECT_NEAR(lip->position().y - 1.0f, edge.y, 0.1f) << name;
    EXPECT_NEAR(lip->position().z - edge.z, 0.6f, 0.1f) << name;
  }
}

}  // namespace
}  // namespace crank
