// Two games in one process, as a ghost or a replay check runs beside the player's: each
// runtime has its own data dir, save record, preferences and scene, and they step in turn
// without either seeing the other's progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/headless/GameSession.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Preferences.h"
#include "platform/widgets/Widgets.h"
#include "riding/GamePlayManager.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// A game started in `scene` over a save file holding `coins`.
std::unique_ptr<GameSession> gameWith(const fs::path& dir, const std::string& scene, int coins) {
  ProgramOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.scene = scene;
  return std::make_unique<GameSession>(o, [coins](Runtime&) {
    SaveData::Instance() = std::make_unique<SaveData>();
    SaveData::Instance()->Coins = coins;
    KVT_SaveLoad::SaveProgress();
    SaveData::Instance().reset();
  });
}

int coinsIn(Runtime& rt) {
  Runtime::Use use(rt);
  return SaveData::Instance() ? SaveData::Instance()->Coins : -1;
}

// What the next start of the game would load from a data dir.
int savedCoins(const fs::path& dir) {
  Runtime next;
  DataDir::set(dir);
  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();
  return SaveData::Instance()->Coins;
}

TEST(TwoGames, StepInTurnEachWithItsOwnSaveSceneAndCoins) {
  test::TestWorld scratch;  // the folders; its own runtime stays idle
  const fs::path menuDir = scratch.dataDir() / "menu", rideDir = scratch.dataDir() / "ride";
  {
    auto menu = gameWith(menuDir, "MainMenu", 120);
    auto ride = gameWith(rideDir, "GamePlay", 4000);
    ASSERT_TRUE(menu->ok() && ride->ok()) << menu->error() << ride->error();
    Runtime& a = menu->runtime();
    Runtime& b = ride->runtime();
    auto stepBoth = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        a.step(1.0f / 60.0f);
        b.step(1.0f / 60.0f);
      }
    };
    stepBoth(30);
    EXPECT_EQ(coinsIn(a), 120);
    EXPECT_EQ(coinsIn(b), 4000);

    ASSERT_TRUE(Operations::call(a, "RewardCalendarPanel.ClaimDaily", {}).ok);
    stepBoth(60 * 4);
    EXPECT_EQ(coinsIn(a), 220) << "day 1 pays 100 in the game that claimed it";
    EXPECT_EQ(coinsIn(b), 4000) << "and nothing in the other";
    EXPECT_EQ(a.Find("coins_amount")->GetComponent<Text>()->text, "220");
    {
      Runtime::Use use(b);
      EXPECT_FALSE(Preferences::HasKey(DailyRewards::kLastClaimDayKey)) << "the claim is in the menu game's preferences";
      EXPECT_EQ(DataDir::path(), rideDir);
    }
    EXPECT_EQ(a.scenes().activeScene().name, "MainMenu");
    EXPECT_EQ(b.scenes().activeScene().name, "GamePlay");
    EXPECT_EQ(a.FindObjectOfType<GamePlayManager>(), nullptr);
    ASSERT_NE(b.FindObjectOfType<GamePlayManager>(), nullptr);
    EXPECT_EQ(a.time().frameCount, 270);
    EXPECT_EQ(b.time().frameCount, 270) << "each game keeps its own clock";
  }
  EXPECT_EQ(savedCoins(menuDir), 220);
  EXPECT_EQ(savedCoins(rideDir), 4000);
}

}  // namespace
}  // namespace crank::app
