/*
 * Rides the bot along given lines on the kit's test track and judges it by where the bike gets to
 * and how fast. Each test builds a fresh track, bike and bot around a route. It then lets the
 * world run until a condition on the bike holds or a time limit passes, and reads the model and
 * the bot's counters. The routes cover a swing across flat ground, a slow stretch and a line that
 * runs into a wall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/bot/RidingBot.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/TestTrack.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/Runtime.h"
#include "riding/riderInput.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// The kit's test track with a bike, the real input bridge and the bot riding a given line.
struct BotOnTestTrack {
  test::TestWorld world{60.0f};
  BikeParts bike;
  RidingBot* bot = nullptr;

  // The bike is built before the bot is wired up, because the bot is handed bike.root. The
  // pointers kept here refer to objects made in the world's runtime and are not owned by this
  // struct.
  BotOnTestTrack(const Vec3& start, std::vector<RoutePoint> route) {
    world.load("track", [&](Runtime& rt) {
      TestTrack::build(rt);
      auto& scenario = rt.CreateObject("gameScenario");
      scenario.AddComponent<controlHub>();
      scenario.AddComponent<riderInput>();
      bike = BikeBuilder::build(rt, BikeDesign{}, start);
      bot = &rt.CreateObject("bot").AddComponent<RidingBot>();
      bot->route = std::move(route);
      bot->bike = bike.root;
    });
  }
  BicycleModel& model() { return *bike.model; }
  Vec3 position() { return bike.root->transform().position(); }
};

std::vector<RoutePoint> points(std::initializer_list<Vec3> list) {
  std::vector<RoutePoint> out;
  for (const Vec3& p : list) out.push_back({p, std::nullopt});
  return out;
}

TEST(RidingBot, FollowsALineThatSwingsAcrossTheGroundThroughTheKeys) {
  // Beside the test lane the ground is flat: from x = -12 over to x = +12 and on.
  std::vector<RoutePoint> route = points({{-12, 0, -25}, {-12, 0, 10}});
  for (int i = 1; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    // Half a cosine wave carries x from -12 to +12 while z runs from 10 to 60, so the line leaves
    // and rejoins the straights without a kink. At i = 10 the cosine is 0, giving x = 0 and z =
    // 35.
    route.push_back({{-12.0f + 24.0f * (0.5f - 0.5f * std::cos(t * math::kPi)), 0.0f, 10.0f + 50.0f * t}, std::nullopt});
  }
  route.push_back({{12, 0, 190}, std::nullopt});
  BotOnTestTrack r({-12.0f, 0.0f, -25.0f}, route);

  float worst = 0.0f;
  const bool arrived = r.world.until([&] {
    // Sampled whenever the condition is checked, so a brief swing off the line counts even if the
    // bike is back on it at the end.
    worst = std::max(worst, r.bot->path().offset());
    return r.position().z > 150.0f;
  }, 30.0);
  ASSERT_TRUE(arrived) << "at " << r.position().z;
  EXPECT_NEAR(r.position().x, 12.0f, 1.0f);
  EXPECT_LT(worst, 2.5f) << "kept to the line";
  EXPECT_FALSE(r.model().crashed);
  EXPECT_GT(r.model().bikeSpeed, 25.0f) << "pedalled on the straight";
  EXPECT_EQ(r.bot->restartsPressed(), 0);
}

TEST(RidingBot, BrakesInTimeForASlowStretch) {
  std::vector<RoutePoint> route = points({{-12, 0, -25}, {-12, 0, 60}, {-12, 0, 150}});
  // A point's speed, in km/h, holds from that point on, so the cap starts at z = 60 and the first
  // check at z = 20 still expects full pace.
  route[1].speed = 15.0f;
  BotOnTestTrack r({-12.0f, 0.0f, -25.0f}, route);
  ASSERT_TRUE(r.world.until([&] { return r.position().z > 20.0f; }, 20.0));
  EXPECT_GT(r.model().bikeSpeed, 25.0f);
  ASSERT_TRUE(r.world.until([&] { return r.position().z > 62.0f; }, 20.0));
  EXPECT_LT(r.model().bikeSpeed, 18.0f) << "slowed before the stretch began";
  EXPECT_GT(r.model().bikeSpeed, 8.0f) << "and kept riding it";
}

TEST(RidingBot, RestartsOnceWithTheRestartKeyAfterACrashIntoTheWall) {
  // The test lane's wall stands across the line at z = 120.
  BotOnTestTrack r({0.0f, 0.0f, 60.0f}, points({{0, 0, 60}, {0, 0, 200}}));
  ASSERT_TRUE(r.world.until([&] { return r.model().crashed; }, 20.0)) << "hit the wall";
  // Read after the crash and before the restart, so the checks below count only what the crash
  // brings about.
  const int before = r.model().restartCount();
  ASSERT_TRUE(r.world.until([&] { return r.model().restartCount() > before; }, 2.0))
      << "restarted well before the bike's own crash time";
  // Riding on for half a second gives a second, unwanted restart time to show up in the counts.
  r.world.seconds(0.5);
  EXPECT_EQ(r.model().restartCount(), before + 1) << "R held for one restart only";
  EXPECT_EQ(r.bot->restartsPressed(), 1);
  EXPECT_FALSE(r.model().crashed);
}

}  // namespace
}  // namespace crank
