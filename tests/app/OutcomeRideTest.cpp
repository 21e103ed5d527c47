// A fall after the finish, in the real gameplay scene with its track and gravity.

#include <gtest/gtest.h>

#include "app/headless/GameSession.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "riding/GamePlayManager.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

TEST(OutcomeRide, AThirdFallJustPastTheLastGateLeavesThePaidWin) {
  test::TestWorld scratch;  // the data directory; its own runtime stays idle
  app::ProgramOptions options;
  options.headless = true;
  options.dataDir = scratch.dataDir().string();
  options.scene = "GamePlay";
  app::GameSession session(options);
  ASSERT_TRUE(session.ok()) << session.error();
  Runtime& rt = session.runtime();
  auto step = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) rt.step(1.0f / 60.0f);
  };
  step(1.0);

  auto* gc = rt.FindObjectOfType<KVT_GameController>();
  auto* manager = rt.FindObjectOfType<GamePlayManager>();
  ASSERT_TRUE(gc && manager && manager->PlayerBike());
  const auto zones = rt.FindGameObjectsWithTag("GameFail");
  ASSERT_FALSE(zones.empty()) << "Career 1 has its creek";

  auto& gm = GameManager::Instance();
  gm.ReviveCount = 2;  // two falls on the way
  gm.TaskComplete();
  gm.TaskComplete();
  ASSERT_EQ(gc->attemptOutcome(), KVT_GameController::Outcome::Completed);
  const int paid = SaveData::Instance()->Coins;
  EXPECT_GT(paid, 0);

  // Off the far side of the gate and down into the water.
  GameObject& bike = *manager->PlayerBike();
  bike.transform().setPosition(zones.front()->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
  step(3.0);

  EXPECT_EQ(gc->attemptOutcome(), KVT_GameController::Outcome::Completed);
  EXPECT_EQ(gm.GameStatus, "");
  EXPECT_EQ(gm.ReviveCount, 2) << "a fall after the outcome does not count";
  EXPECT_TRUE(gc->Game_Elements.LevelComplete->activeSelf());
  EXPECT_FALSE(gc->Game_Elements.LevelFailed->activeSelf());
  EXPECT_EQ(SaveData::Instance()->Coins, paid);
  EXPECT_EQ(SaveData::Instance()->Level, 2) << "the win stays saved";
}

}  // namespace
}  // namespace crank
