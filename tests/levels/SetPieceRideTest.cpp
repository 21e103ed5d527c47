// The wall rides of the shipped Career, ridden in the real gameplay scene with gravity and the
// track: the riding bot rides round the wall on its wheels, square to it; a bike lying on its
// side against the wall is down.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"
#include "levels/StuntRide.h"
#include "platform/bicycle/BikeBalance.h"
#include "app/bot/RidingBot.h"

namespace crank::test {
namespace {

nlohmann::json levelFile(const std::string& name) {
  std::ifstream in(sourceDir() / "assets" / "levels" / name);
  return nlohmann::json::parse(in);
}

Vec3 vec(const nlohmann::json& a) { return Vec3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>()); }

// The first track piece of the file whose name starts with `prefix` and passes `pick`.
template <typename Pick>
nlohmann::json piece(const nlohmann::json& level, const std::string& prefix, Pick pick) {
  for (const auto& p : level["track"])
    if (p.value("name", "").rfind(prefix, 0) == 0 && pick(p)) return p;
  return nullptr;
}

// The bot rides Career 12 from the start as it rides every level: round the wall it is on its
// wheels on the steep panels, square to them, and never falls.
TEST(WallRide, TheBotRidesRoundTheWallSquareToItWithoutAFall) {
  StuntRide ride({"Career12Wall", 1, 12, std::nullopt, std::nullopt});
  ASSERT_TRUE(ride.ready());
  const auto library = LevelFileCache::load(sourceDir() / "assets" / "levels");
  const LevelDefinition* def = library->find(12);
  ASSERT_NE(def, nullptr);
  auto& bot = ride.rt().CreateObject("RidingBot").AddComponent<RidingBot>();
  bot.route = def->route;
  float steepest = 0.0f, leanOffWall = 0.0f;
  ASSERT_TRUE(ride.until([&] {
    if (ride.model->front.grounded && ride.model->rear.grounded) {
      const Vec3 n = ride.model->surfaceNormal();
      if (math::angleBetween(n, Vec3(0, 1, 0)) > 35.0f) {
        const Vec3 right = ride.bike->transform().rotation() * Vec3(1, 0, 0);
        leanOffWall = std::max(leanOffWall, std::fabs(BikeBalance::leanOn(right, n)));
      }
      for (const BikeWheel* w : {&ride.model->front, &ride.model->rear})
        steepest = std::max(steepest, math::angleBetween(w->surfaceNormal, Vec3(0, 1, 0)));
    }
    return bot.activity() == RidingBot::Activity::Done;
  }, 80.0f)) << "the bot finishes the level";
  EXPECT_GT(steepest, 45.0f) << "up on the wall, on its wheels";
  EXPECT_LT(leanOffWall, 25.0f) << "square to the wall while on it";
  EXPECT_EQ(GameManager::Instance().ReviveCount, 0) << "no fall";
  EXPECT_EQ(bot.restartsPressed(), 0);
}

// On Career 12's wall, on the panel the line rides (about 50 degrees across): a bike square to
// the wall is riding; one lying on its side against it, wheels off it, is down.
TEST(WallRide, ABikeSquareToTheWallRidesAndOneLyingOnItsSideAgainstItIsDown) {
  const nlohmann::json level = levelFile("career_12.json");
  const nlohmann::json panel = piece(level, "WallPanel_", [](const nlohmann::json& p) {
    return std::fabs(std::fabs(p["rotation"][2].get<float>()) - 49.6f) < 1.0f;
  });
  ASSERT_FALSE(panel.is_null()) << "Career 12 has a wall ride";
  const Quat turn = math::fromEuler(vec(panel["rotation"]));
  const Vec3 normal = turn * Vec3(0, 1, 0), along = turn * Vec3(0, 0, 1);
  ASSERT_GT(math::angleBetween(normal, Vec3(0, 1, 0)), 45.0f);
  const Vec3 face = vec(panel["position"]) + normal * 0.2f;
  for (const bool lying : {false, true}) {
    SCOPED_TRACE(lying ? "lying on its side" : "square to the wall");
    StuntRide ride({"Career12Wall", 1, 12, std::nullopt, std::nullopt});
    ASSERT_TRUE(ride.ready());
    ride.waitForGo();
    // Lying on its side, the bike's top points up the wall: against the world's up it leans
    // only the wall's complement, against the wall it lies flat.
    Vec3 up = normal;
    if (lying) {
      up = glm::normalize(glm::cross(along, normal));
      if (up.y < 0.0f) up = -up;
    }
    ride.bike->transform().setPositionAndRotation(face + normal * (lying ? 0.45f : 0.75f), math::lookRotation(along, up));
    ride.body().setAngularVelocity(Vec3(0.0f));
    ride.body().setVelocity(lying ? Vec3(0.0f) : along * 11.0f);
    ride.input().setAxis(keys::kVertical, lying ? 0.0f : 1.0f);
    const int revives = GameManager::Instance().ReviveCount;
    bool down = false, onTheWall = false;
    for (int i = 0; i < static_cast<int>((lying ? 0.5f : 0.3f) / StuntRide::kFrame) && !down; ++i) {
      ride.frames(1);
      if (ride.model->isGrounded() && math::angleBetween(ride.model->surfaceNormal(), Vec3(0, 1, 0)) > 40.0f)
        onTheWall = true;
      down = ride.model->crashed || GameManager::Instance().ReviveCount != revives;
    }
    EXPECT_EQ(down, lying);
    if (!lying) {
      EXPECT_TRUE(onTheWall) << "its wheels on the wall";
    }
  }
}

}  // namespace
}  // namespace crank::test
