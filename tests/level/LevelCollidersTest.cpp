// Colliders that overlap cost the physics a pair each, so a pile of pieces in one spot costs
// with the square of its size. Such a level is refused as it is read, whatever the pile looks
// like; the real levels stay far inside the limits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>

#include "level/LevelColliders.h"
#include "level/LevelFileParser.h"
#include "level/LevelLibrary.h"

namespace crank {
namespace {

// `count` pieces of a section, the i-th given by `piece(i)` (a JSON object's fields).
std::string level(const std::string& section, int count, const std::function<std::string(int)>& piece) {
  std::string text = R"({"mode": "Career", "index": 2, "Objectives": [], ")" + section + R"(": [)";
  for (int i = 0; i < count; ++i) text += (i ? ",{" : "{") + piece(i) + "}";
  return text + "]}";
}

// One piece with `count` - 1 children, each nested in the one before or all beside each other.
std::string nested(const std::string& section, int count, bool deep, const std::string& fields) {
  std::string text = R"({"mode": "Career", "index": 2, "Objectives": [], ")" + section + R"(": [{)" + fields;
  if (deep) {
    // Eight levels deep at most: a chain of seven, each holding its share of the rest.
    int left = count - 1;
    for (int depth = 0; depth < 7 && left > 0; ++depth) {
      const int here = depth == 6 ? left : std::min(left, count / 7);
      text += R"(, "children": [)";
      for (int i = 1; i < here; ++i) text += "{" + fields + "},";
      text += "{" + fields;
      left -= here;
    }
    for (int depth = 0; depth < 7 && count > 1; ++depth) text += "}]";
  } else {
    text += R"(, "children": [)";
    for (int i = 1; i < count; ++i) text += (i > 1 ? ",{" : "{") + fields + "}";
    text += "]";
  }
  return text + "}]}";
}

std::string at(float x, float y, float z) {
  return R"("position": [)" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "]";
}

TEST(LevelColliders, PilesOfAThousandCollidersAreRefusedNamingAPiece) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // the start of it; empty: the level loads
  };
  const std::string plate = R"("size": [4, 0.02, 4])";
  const std::vector<Case> cases = {
      {"1,000 track pieces at one point", level("track", 1000, [](int) { return at(0, 0, 0); }),
       "x.json: track["},
      {"a prop with 999 children at one point", nested("props", 1000, false, at(0, 0, 0)),
       "x.json: props[0].children[0]: starts inside props[0]; props must start apart"},
      {"a track piece with 999 children nested at one point", nested("track", 1000, true, at(0, 0, 0)),
       "x.json: track[0]"},
      {"1,000 thin coplanar prop plates, 5 cm apart",
       level("props", 1000, [&](int i) { return at(0.05f * i, 0, 0) + "," + plate; }), "x.json: props["},
      {"a rod with 999 child rods in one spot",
       nested("hazards", 1000, false, R"("size": [0.1, 0.1, 30], "rotation": [0, 7, 0])"), "x.json: hazards[0]"},
      {"1,000 crossing prop rods",
       level("props", 1000,
             [](int i) {
               return at(0.2f * i, 0, 0) + R"(, "size": [0.1, 0.1, 30], "rotation": [0, )" + std::to_string(i * 0.36f) +
                      ", 0]";
             }),
       "x.json: props["},
      {"1,000 track plates tiled edge to edge",
       level("track", 1000, [&](int i) { return at(4.0f * (i % 40), 0, 4.0f * (i / 40)) + "," + plate; }), ""},
      {"1,000 props in rows, half a box apart",
       level("props", 1000, [](int i) { return at(1.5f * (i % 20), 0.3f, 1.5f * (i / 20)); }), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelParse p = LevelFileParser::parseText(c.text, "x.json");
    EXPECT_EQ(p.ok(), *c.error == 0) << p.error;
    EXPECT_EQ(p.error.substr(0, std::strlen(c.error)), c.error);
  }
}

// What a real track does, a deck on the ground, a ramp on the deck, a gate over the road, is
// one pair per piece or so: the game's own levels must use only a small share of the limits,
// so that bigger tracks have room.
TEST(LevelColliders, TheRealLevelsStayFarInsideTheLimits) {
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  const LevelLibrary lib = LevelLibrary::load(std::filesystem::path(src ? src : ".") / "assets" / "levels");
  EXPECT_TRUE(lib.errors().empty()) << lib.errors().front();
  ASSERT_FALSE(lib.levels().empty());
  LevelColliders::Count most;
  for (const LevelDefinition& l : lib.levels()) {
    SCOPED_TRACE(l.file);
    const LevelColliders::Count n = LevelColliders::count(l);
    most = {std::max(most.colliders, n.colliders), std::max(most.overlaps, n.overlaps),
            std::max(most.propOverlaps, n.propOverlaps)};
    EXPECT_LE(n.colliders * 8, LevelColliders::kMaxColliders);
    EXPECT_LE(n.overlaps * 8, LevelColliders::kMaxOverlaps);
    EXPECT_LE(n.propOverlaps * 8, LevelColliders::kMaxPropOverlaps);
  }
  std::cout << "largest level: " << most.colliders << " colliders, " << most.overlaps << " overlapping pairs, "
            << most.propOverlaps << " with a prop\n";
}

}  // namespace
}  // namespace crank
