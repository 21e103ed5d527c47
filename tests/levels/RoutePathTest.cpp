/*
 * Checks the geometry behind the bot's riding: where a rider is along a line, what lies ahead and
 * how fast he may go there. A path is built from points and must be told the rider's position
 * through track before progress, offset or speedLimit mean anything. The last test covers how such
 * a line is read from a level file, including the error text for bad points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/RoutePath.h"
#include "level/LevelFileParser.h"

namespace crank {
namespace {

std::vector<RoutePoint> line(std::initializer_list<Vec3> points) {
  std::vector<RoutePoint> out;
  for (const Vec3& p : points) out.push_back({p, std::nullopt});
  return out;
}

TEST(RoutePath, TracksProgressAlongTheLineAndLooksAhead) {
  RoutePath path(line({{0, 0, 0}, {0, 0, 50}, {30, 0, 50}}));
  EXPECT_FLOAT_EQ(path.length(), 80.0f);
  path.track({1.0f, 0.5f, 20.0f}, true);
  EXPECT_NEAR(path.progress(), 20.0f, 1e-4f);
  // The offset is measured in three dimensions, so height counts too: 1 m sideways and 0.5 m up
  // give sqrt(1 + 0.25).
  EXPECT_NEAR(path.offset(), std::sqrt(1.25f), 1e-4f);
  // 20 + 40 = 60 m along the line, which is 10 m past the corner at 50 m, hence x = 10.
  EXPECT_EQ(path.pointAt(path.progress() + 40.0f), Vec3(10, 0, 50)) << "round the corner";
  EXPECT_EQ(path.pointAt(500.0f), Vec3(30, 0, 50)) << "clamped to the end";
  EXPECT_EQ(path.pointAt(-3.0f), Vec3(0, 0, 0));

  // This position is 1 m from the second leg and 20 m along it, so progress is 50 + 20 = 70.
  path.track({20.0f, 0.0f, 49.0f}, false);
  EXPECT_EQ(path.segment(), 1u);
  EXPECT_NEAR(path.progress(), 70.0f, 1e-4f);
}

TEST(RoutePath, FindsARiderPutBackOnlyWhenToldHeWasMoved) {
  std::vector<RoutePoint> points;
  for (int i = 0; i <= 20; ++i) points.push_back({{0.0f, 0.0f, 10.0f * i}, std::nullopt});
  RoutePath path(points);
  path.track({0, 0, 150}, true);
  // Back at a checkpoint far behind: the local search only looks a few segments around.
  path.track({0, 0, 20}, false);
  // The rider is 130 m back, thirteen segments of 10 m, so without the moved flag progress stays
  // near the old place.
  EXPECT_GT(path.progress(), 100.0f);
  path.track({0, 0, 20}, true);
  EXPECT_NEAR(path.progress(), 20.0f, 1e-4f);
}

TEST(RoutePath, SpeedLimitMeetsCapsAndBendsAheadByBrakingInTime) {
  std::vector<RoutePoint> points = line({{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {0, 0, 200}});
  points[2].speed = 36.0f;  // 10 m/s from z = 60
  RoutePath path(points);
  path.track({0, 0, 0}, true);
  // The first argument is how far ahead to look: 40 m stops short of the cap at 60 m.
  EXPECT_EQ(path.speedLimit(40.0f, 3.0f), RoutePath::kNoLimit) << "the cap is beyond the horizon";
  // Braking at 3 m/s² over 60 m down to 10 m/s allows v² = 10² + 2 * 3 * 60 = 460, about 21.4 m/s
  // now.
  EXPECT_NEAR(path.speedLimit(100.0f, 3.0f), std::sqrt(100.0f + 2.0f * 3.0f * 60.0f), 1e-3f);
  path.track({0, 0, 61}, false);
  EXPECT_NEAR(path.speedLimit(100.0f, 3.0f), 10.0f, 1e-4f) << "on the capped stretch itself";

  // A quarter circle of radius 20 drawn in 5 degree steps: sqrt(3.5 * 20) at the bend.
  std::vector<RoutePoint> arc = line({{0, 0, -50}});
  for (int a = 0; a <= 90; a += 5) {
    const float t = a * math::kDeg2Rad;
    arc.push_back({{20.0f - 20.0f * std::cos(t), 0.0f, 20.0f * std::sin(t)}, std::nullopt});
  }
  RoutePath bend(arc, 3.5f);
  bend.track({0, 0, -50}, true);
  // With next to no braking allowed, the 50 m before the bend add nothing, so the result is the
  // bend's own limit, sqrt(70) or about 8.4 m/s. The tolerance leaves room for the arc being made
  // of straight chords.
  EXPECT_NEAR(bend.speedLimit(200.0f, 1e-6f), std::sqrt(3.5f * 20.0f), 0.1f);
}

TEST(RoutePath, LevelFilesCarryTheLineAndRefuseBadPoints) {
  const char* good = R"({"mode": "Career", "index": 4, "Objectives": [],
    "route": [ { "position": [0, 0, 0] }, { "position": [0, 1, 40], "speed": 25 } ]})";
  LevelParse p = LevelFileParser::parseText(good, "career_04.json");
  ASSERT_TRUE(p.ok()) << p.error;
  ASSERT_EQ(p.level->route.size(), 2u);
  EXPECT_EQ(p.level->route[1].position, Vec3(0, 1, 40));
  EXPECT_FALSE(p.level->route[0].speed.has_value());
  EXPECT_FLOAT_EQ(*p.level->route[1].speed, 25.0f);

  struct Case {
    const char* route;
    const char* error;
  };
  for (Case c : {Case{R"({})", "x.json: route: expected an array"},
                 Case{R"([{"speed": 10}])", "x.json: route[0].position: missing"},
                 Case{R"([{"position": [0, 0]}])", "x.json: route[0].position: expected 3 numbers"},
                 Case{R"([{"position": [0, 0, 0], "speed": 0}])", "x.json: route[0].speed: expected km/h from 1 to 300"},
                 Case{R"([{"position": [0, 0, 0], "sped": 10}])", "x.json: route[0].sped: unknown field"}}) {
    const std::string text = std::string(R"({"mode": "Career", "index": 4, "Objectives": [], "route": )") + c.route + "}";
    LevelParse bad = LevelFileParser::parseText(text, "x.json");
    EXPECT_FALSE(bad.ok()) << c.route;
    // rfind from position 0 matches only at the start, so the error must begin with the expected
    // text but may go on after it.
    EXPECT_EQ(bad.error.rfind(c.error, 0), 0u) << c.route << " -> " << bad.error;
  }
}

}  // namespace
}  // namespace crank
