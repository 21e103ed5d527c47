// A rider who leaves the road gets back onto it with the reset key: through the program's
// script driver, ridden off Career 5's first straight into the field, R stands the bike on the
// road behind him, heading along it, and he rides on. On the road R stands him up where he is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Flat {
  float x, z;
};

// Career 5's riding line, from its file.
std::vector<Flat> lineOfCareerFive() {
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  const json level = json::parse(
      test::readFile(fs::path(src ? src : ".") / "assets" / "levels" / "career_05.json"));
  std::vector<Flat> line;
  for (const json& p : level["route"])
    line.push_back({p["position"][0].get<float>(), p["position"][2].get<float>()});
  return line;
}

// Where a point is against the line: its ground distance to it, metres along it, and the line's
// heading there (degrees, 0 along +Z).
struct OnLine {
  float distance = 1e9f, along = 0.0f, heading = 0.0f;
};

OnLine nearest(const std::vector<Flat>& line, float x, float z) {
  OnLine best;
  float start = 0.0f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float dx = line[i + 1].x - line[i].x, dz = line[i + 1].z - line[i].z;
    const float len2 = dx * dx + dz * dz;
    const float t =
        len2 > 0 ? std::clamp(((x - line[i].x) * dx + (z - line[i].z) * dz) / len2, 0.0f, 1.0f)
                 : 0.0f;
    const float d = std::hypot(x - line[i].x - dx * t, z - line[i].z - dz * t);
    if (d < best.distance)
      best = {d, start + std::sqrt(len2) * t, std::atan2(dx, dz) * 180.0f / 3.14159265f};
    start += std::sqrt(len2);
  }
  return best;
}

struct BackOntoRoad : ::testing::Test {
  test::TestWorld world;
  void SetUp() override {
    if (!fs::exists(test::programPath())) GTEST_SKIP() << "the crankset program is not built";
  }
  std::vector<json> ride(const std::string& script) {
    const test::ProgramRun r =
        test::runProgram(world.dataDir(), "--scene GamePlay --mode 1 --level 5", script);
    EXPECT_EQ(r.exitCode, 0);
    return test::statesOf(r);
  }
  static float x(const json& s) { return s["bike"]["position"][0].get<float>(); }
  static float z(const json& s) { return s["bike"]["position"][2].get<float>(); }
  static float heading(const json& s) { return s["bike"]["rotation"][1].get<float>(); }
  static float speed(const json& s) { return s["bike"]["bikeSpeed"].get<float>(); }
};

TEST_F(BackOntoRoad, ResetInTheFieldStandsTheBikeOnTheRoadBehindHeadingAlongIt) {
  const auto line = lineOfCareerFive();
  ASSERT_GE(line.size(), 3u);
  const auto s = ride(
      "wait 3.5\nkey UpArrow down\nwait 1.5\nkey RightArrow down\nwait 1.2\nkey RightArrow "
      "up\nwait 3\n"
      "key UpArrow up\nwait 1\nstate\n"
      "key R tap\nwait 1.5\nstate\n"
      "key UpArrow down\nwait 3\nstate\n");
  ASSERT_EQ(s.size(), 3u);
  const OnLine left = nearest(line, x(s[0]), z(s[0]));
  ASSERT_GT(left.distance, 7.0f) << "the ride left the road: " << s[0]["bike"].dump();

  const OnLine back = nearest(line, x(s[1]), z(s[1]));
  EXPECT_LT(back.distance, 1.0f) << "R put the bike back on the line: " << s[1]["bike"].dump();
  EXPECT_LE(back.along, left.along) << "behind where he left it";
  EXPECT_GT(back.along, left.along - 5.0f) << "at the nearest point";
  EXPECT_LT(std::abs(std::remainder(heading(s[1]) - back.heading, 360.0f)), 10.0f)
      << "heading along the road";
  EXPECT_LT(speed(s[1]), 1.0f) << "at rest";
  EXPECT_NEAR(s[1]["bike"]["position"][1].get<float>(), 0.0f, 0.3f)
      << "standing on the road, not the field";

  EXPECT_GT(speed(s[2]), 20.0f) << "and rides on";
  EXPECT_LT(nearest(line, x(s[2]), z(s[2])).distance, 5.0f) << s[2]["bike"].dump();
}

TEST_F(BackOntoRoad, ResetOnTheRoadStandsTheBikeUpWhereItIs) {
  const auto s = ride(
      "wait 3.5\nkey UpArrow down\nwait 2.5\nkey UpArrow up\nstate\nkey R tap\nframes 3\nstate\n");
  ASSERT_EQ(s.size(), 2u);
  ASSERT_GT(z(s[0]), 5.0f) << "rode a little way";
  EXPECT_NEAR(x(s[1]), x(s[0]), 0.5f);
  EXPECT_NEAR(z(s[1]), z(s[0]), 0.5f);
}

}  // namespace
}  // namespace crank
