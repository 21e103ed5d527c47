/*
 * Runs the splash screen through its wait, its ad start-up and the one-time game set-up. Each test
 * builds a scene, advances it by frames or by seconds of game time, and reads the scene name, the
 * ad counters or the log. The save and the ad handlers outlive a scene, so two tests build a
 * second one to show that nothing is set up twice.
 */
#include "menus/KVT_LevelSelection.h"
#include "menus/KVT_SplashScreen.h"
#include "menus/MenuTestWorld.h"
#include "platform/engine/DisplaySettings.h"

namespace crank {
namespace {

using SplashTest = test::MenuTest;

constexpr const char* kSignature = "0123456789abcdef0123456789abcdef";

void splashScene(Runtime& rt, float wait) {
  auto& s = rt.CreateObject("SplashController").AddComponent<KVT_SplashScreen>();
  s.NextScene = Scenes::MainMenu;
  s.WaitTime = wait;
  s.appSignature = kSignature;
}

TEST_F(SplashTest, WaitTimeZeroPreloadsAndMovesOnInTheFirstFrames) {
  build("SplashScreen", [](Runtime& rt) { splashScene(rt, 0.0f); });
  EXPECT_EQ(ads->interstitialLoadRequests(), 1);
  EXPECT_EQ(ads->rewardedLoadRequests(), 1);
  EXPECT_TRUE(ads->initialised());
  EXPECT_EQ(ads->appSignature(), kSignature);
  EXPECT_EQ(DisplaySettings::sleepTimeout(), DisplaySettings::kNeverSleep);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  world.frames(2);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, WaitsItsTimeInGameTime) {
  build("SplashScreen", [](Runtime& rt) { splashScene(rt, 2.0f); });
  // 1.9 s is just short of the 2 s wait and 0.2 s more makes 2.1, so the change has to fall in
  // between.
  world.seconds(1.9);
  EXPECT_EQ(scene(), "SplashScreen");
  world.seconds(0.2);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, EveryShownOrFailedVideoLaterInTheRunAsksForOneNewLoad) {
  build("SplashScreen", [](Runtime& rt) { splashScene(rt, 0.0f); });
  world.frames(2);
  ASSERT_EQ(scene(), "MainMenu");
  // The splash is gone; its handlers are not.
  int loads = ads->rewardedLoadRequests();
  ads->showRewardedVideo(27);  // none ready yet: fails
  EXPECT_EQ(ads->rewardedLoadRequests(), loads + 1);
  // Waits past the load time, so the next call has a video to show and takes the shown path, not
  // the failed one.
  world.seconds(ads->loadSeconds + 0.1);
  loads = ads->rewardedLoadRequests();
  ads->showRewardedVideo(27);
  EXPECT_EQ(ads->rewardedLoadRequests(), loads + 1);

  build("SplashScreen", [](Runtime& rt) { splashScene(rt, 5.0f); });  // a second splash in the run
  ads->finishRewardedVideo();
  loads = ads->rewardedLoadRequests();
  ads->showRewardedVideo(27);
  // A second subscription would ask for two loads here and raise the count by 2.
  EXPECT_EQ(ads->rewardedLoadRequests(), loads + 1) << "the handlers are subscribed once per process";
}

TEST_F(SplashTest, StartUpStepRunsOnceFromWhicheverSceneComesFirst) {
  build("LevelSelection", [](Runtime& rt) { rt.CreateObject("ls").AddComponent<KVT_LevelSelection>(); });
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_EQ(world.log().count("New Game Creation Successful"), 1);
  EXPECT_FALSE(ads->initialised()) << "only the splash starts the ad service";
  SaveData::Instance()->Coins = 77;  // in memory only: a second load would lose it
  build("SplashScreen", [](Runtime& rt) { splashScene(rt, 0.0f); });
  EXPECT_EQ(SaveData::Instance()->Coins, 77);
  // The two messages are counted together, since one start-up either creates a game or loads one.
  EXPECT_EQ(world.log().count("Game Load Successful") + world.log().count("New Game Creation Successful"), 1);
}

}  // namespace
}  // namespace crank
