#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreRegistration.h"
#include "core/GameManager.h"
#include "core/KVTDemo.h"
#include "core/LevelControllerPort.h"
#include "core/SaveData.h"
#include "core/Scenes.h"
#include "platform/engine/Operations.h"
#include "platform/engine/StateReport.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// Stands in for the level controller: records what GameManager had set when it was told.
struct ControllerStandIn : Component, LevelControllerPort {
  struct Call {
    std::string what;
    int arg;
    int objectivesSeen;
    std::string statusSeen;
  };
  std::vector<Call> calls;
  void OnLevelCheck(int reason) override {
    // Read during the call and copied, so the record shows whether GameManager changed its fields
    // before or after telling the controller.
    const auto& gm = GameManager::Instance();
    calls.push_back({"OnLevelCheck", reason, gm.Objectives, gm.GameStatus});
  }
  // Pause is stored as 1 and resume as 0; the last two fields are fillers here, not values read
  // from GameManager.
  void setTimerPaused(bool paused) override { calls.push_back({"TimerPaused", paused ? 1 : 0, 0, ""}); }
  // Takes reports at any time, so a call missing from the list was held back before it reached the
  // controller.
  bool acceptsReports() override { return true; }
};

struct GameManagerFixture : ::testing::Test {
  test::TestWorld world;
  ControllerStandIn* controller = nullptr;
  // Members are built in declaration order, so this must stay below world: the instance is asked
  // for once the test world exists.
  GameManager& gm = GameManager::Instance();


  void loadGameplay() {
    world.load("GamePlay", [&](Runtime& rt) {
      auto& obj = rt.CreateObject("GameController");
      obj.setTag("GameController");
      controller = &obj.AddComponent<ControllerStandIn>();
      rt.CreateObject("demo").AddComponent<KVTDemo>();
    });
    world.frames(1);
  }
};

TEST_F(GameManagerFixture, StartsWithItsDefaults) {
  EXPECT_FALSE(gm.Initialized);
  EXPECT_EQ(gm.CurrentLevel, 1);
  EXPECT_EQ(gm.CurrentPlayer, 1);
  EXPECT_EQ(gm.GameStatus, "");
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(gm.ReviveCount, 0);
  EXPECT_TRUE(gm.Sound);
  EXPECT_TRUE(gm.Music);
  EXPECT_FALSE(gm.ControlSteer);
  EXPECT_EQ(gm.CurrentMode, 1);
  EXPECT_EQ(gm.current_env, 1);
  EXPECT_EQ(gm.volumeValue, 0.0f);
  EXPECT_EQ(&GameManager::Instance(), &gm);
  EXPECT_EQ(sceneName(Scenes::SplashScreen), "SplashScreen");
  EXPECT_EQ(sceneName(Scenes::GamePlay), "GamePlay");
  EXPECT_EQ(static_cast<int>(Scenes::PlayerSelection), 3);
}

// From 2 objectives, three completions are seen by the controller as 1, 0 and 0: the count never
// goes below zero, yet the third report still arrives.
TEST_F(GameManagerFixture, TaskCompleteLowersObjectivesBeforeTellingTheControllerAndStopsAtZero) {
  loadGameplay();
  gm.Objectives = 2;
  gm.TaskComplete();
  gm.TaskComplete();
  gm.TaskComplete();
  ASSERT_EQ(controller->calls.size(), 3u);
  EXPECT_EQ(controller->calls[0].objectivesSeen, 1);
  EXPECT_EQ(controller->calls[1].objectivesSeen, 0);
  EXPECT_EQ(controller->calls[2].objectivesSeen, 0) << "still told at 0";
  for (const auto& c : controller->calls) EXPECT_EQ(c.arg, 0);
  EXPECT_EQ(gm.Objectives, 0);
}

// The first loss sets the status and passes reason 2 on; the second finds "Loose" already set, so
// reason 1 is dropped with a warning.
TEST_F(GameManagerFixture, GameLooseReachesTheControllerOnceWithLooseAlreadySet) {
  loadGameplay();
  gm.GameLoose(2);
  gm.GameLoose(1);
  ASSERT_EQ(controller->calls.size(), 1u);
  EXPECT_EQ(controller->calls[0].arg, 2);
  EXPECT_EQ(controller->calls[0].statusSeen, "Loose");
  EXPECT_EQ(world.log().count("Game loose being called multiple times !"), 1);
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Game loose being called multiple times !"));

  // The status itself is the latch: once it is empty, the next loss gets through as the second
  // recorded call.
  gm.GameStatus.clear();  // a respawn after a revive
  gm.GameLoose(0);
  EXPECT_EQ(controller->calls.size(), 2u);
}

TEST_F(GameManagerFixture, KVTDemoButtonsReachTheControllerThroughGameManager) {
  registerCoreOperations();
  loadGameplay();
  gm.Objectives = 1;
  // The order matters, as the checks below go by index; the argument "3" is given as text and must
  // arrive as the number 3.
  for (auto [op, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"KVTDemo.PauseTimer", {}}, {"KVTDemo.ResumeTimer", {}}, {"KVTDemo.TaskComplete", {}},
           {"KVTDemo.GameLoose", {"3"}}}) {
    const auto r = Operations::call(world.rt(), op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
  }
  ASSERT_EQ(controller->calls.size(), 4u);
  EXPECT_EQ(controller->calls[0].what, "TimerPaused");
  EXPECT_EQ(controller->calls[0].arg, 1);
  EXPECT_EQ(controller->calls[1].arg, 0);
  EXPECT_EQ(controller->calls[2].what, "OnLevelCheck");
  EXPECT_EQ(controller->calls[2].objectivesSeen, 0);
  EXPECT_EQ(controller->calls[3].arg, 3);
  EXPECT_EQ(gm.GameStatus, "Loose");
}

// Each of the four reports logs one warning, but GameManager's own state still moves: objectives
// fall from 1 to 0 and the status becomes "Loose".
TEST_F(GameManagerFixture, OutsideTheGameplaySceneTheReportsWarnAndGoNowhere) {
  world.load("MainMenu", [](Runtime& rt) { rt.CreateObject("menu"); });
  gm.Objectives = 1;
  gm.TaskComplete();
  gm.GameLoose(0);
  gm.PauseTimer();
  gm.ResumeTimer();
  EXPECT_EQ(world.log().count("no level controller in this scene"), 4);
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(gm.GameStatus, "Loose");
}

TEST_F(GameManagerFixture, StateReportsEveryFieldAndTheSaveRecordOrNull) {
  registerCoreStateReporters();
  world.load("MainMenu", [](Runtime& rt) { rt.CreateObject("menu"); });
  gm.CurrentLevel = 7;
  gm.GameStatus = "Loose";
  gm.volumeValue = 0.5f;
  SaveData::Instance().reset();
  auto j = StateReport::collect(world.rt());
  const std::vector<std::string> fields = {"Initialized", "CurrentLevel", "CurrentPlayer", "GameStatus",
                                           "Objectives",  "ReviveCount",  "Sound",         "Music",
                                           "ControlSteer", "CurrentMode", "current_env",   "volumeValue"};
  ASSERT_TRUE(j["GameManager"].is_object());
  // Equal size together with every name present means the report has exactly these fields, so a
  // new GameManager field in the report needs an entry in the list.
  EXPECT_EQ(j["GameManager"].size(), fields.size());
  for (const auto& f : fields) EXPECT_TRUE(j["GameManager"].contains(f)) << f;
  EXPECT_EQ(j["GameManager"]["CurrentLevel"], 7);
  EXPECT_EQ(j["GameManager"]["GameStatus"], "Loose");
  EXPECT_EQ(j["GameManager"]["volumeValue"], 0.5f);
  EXPECT_TRUE(j["SaveData"].is_null());

  SaveData::Instance() = std::make_unique<SaveData>();
  SaveData::Instance()->Coins = 40;
  j = StateReport::collect(world.rt());
  EXPECT_EQ(j["SaveData"]["Coins"], 40);
  EXPECT_EQ(j["SaveData"]["Players"].size(), 8u);
  EXPECT_EQ(j["SaveData"]["LevleReward"].size(), 65u);
  EXPECT_EQ(j["SaveData"].size(), 9u);
}

}  // namespace
}  // namespace crank
