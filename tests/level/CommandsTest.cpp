/*
 * Presses the game controller's commands in a running GamePlay scene and checks what the player
 * would then see: level, scene, panels, time scale and steering. A test sets the level table
 * first, because start(mode, level) loads the scene from it, then calls a command on gc and moves
 * the world on by frames or seconds until the effect is due. GameManager, the save, the time scale
 * and the steering choice are reached from outside the scene, so tests set them or read them
 * around a reload. The last test reaches the same commands by name, as scripts do.
 */
#include "GamePlayFixture.h"

#include "platform/input/SteeringDevices.h"
#include "platform/input/VehicleControlSettings.h"

namespace crank {
namespace {

using test::GamePlayFixture;

// Table numbers run on across the modes: mode 2, level 5 is number 60, and the first park of mode
// 3 is number 66, the last entry here. A test that needs a longer table raises tableSize before
// start.
struct Commands : GamePlayFixture {
  Commands() { tableSize = 66; playableLevels = 66; }
};

TEST_F(Commands, NextLevelRaisesTheLevelAndReloadsAtOnceIgnoringTheMode) {
  // The level simply goes from 55 to 56 with the mode left at 1, and number 56 is loaded although
  // mode 2 starts there.
  start(1, 55);
  gc->NextLevel();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 56);
  EXPECT_TRUE(shown(ui.loading));
  world.frames(1);  // a blocking load: the new scene is there after this frame
  EXPECT_EQ(scene(), "GamePlay");
  world.frames(1);
  EXPECT_EQ(gc->currentLevelNumber(), 56);
  EXPECT_FALSE(shown(ui.loading));

  // Mode 2 adds 55 to the level: 4 becomes 5, which is number 60.
  start(2, 4);
  gc->NextLevel();
  world.frames(2);
  EXPECT_EQ(gc->currentLevelNumber(), 60);
}

// Free Stunts parks stand apart: Next rides the next park, and after the last one opens the
// level grid rather than doing nothing.
TEST_F(Commands, NextInFreeStuntsRidesTheNextParkAndAfterTheLastOpensTheLevelGrid) {
  // A bare scene is enough, since the checks look at its name and the mode. The table grows to 67
  // so that there is a second park to ride.
  world.rt().scenes().registerScene("LevelSelection", 11,
                                    [](Runtime& rt) { rt.CreateObject("LevelSelectionRoot"); });
  tableSize = 67;
  start(3, 1);
  gc->NextLevel();
  world.frames(2);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_EQ(gc->currentLevelNumber(), 67);

  gc->NextLevel();
  EXPECT_TRUE(shown(ui.loading));
  world.frames(1);
  EXPECT_EQ(scene(), "LevelSelection");
  EXPECT_EQ(GameManager::Instance().CurrentMode, 3) << "the grid opens on the same mode";
}

TEST_F(Commands, MainMenuFromTheFrozenPanelStillLoadsThreeRealSecondsLater) {
  defs[2] = test::level(2);
  start(1, 2);
  gc->LevelTime = 30.0f;
  GameManager::Instance().TaskComplete();
  world.seconds(1.6);
  // The frozen clock is the point of the test: a wait counted in scaled time would never end here.
  ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
  world.log().clear();
  gc->MainMenu();
  EXPECT_TRUE(shown(ui.loading));
  EXPECT_TRUE(world.log().contains("Hide Banner Called ---------->"));
  // The bar moves through the wait at an even pace.
  std::vector<float> during;
  // The wait fills 70% of the bar over three seconds, so it stands near 0.233 after one and 0.467
  // after two. The label drops the fraction: 0.233 reads "23%".
  for (int second = 1; second <= 2; ++second) {
    world.seconds(1.0);
    during.push_back(ui.fillbar->value());
    EXPECT_NEAR(during.back(), 0.7f * static_cast<float>(second) / 3.0f, 0.02f) << second << " s into the wait";
    EXPECT_EQ(ui.progress->text, std::to_string(static_cast<int>(during.back() * 100.0f)) + "%");
  }
  // The two seconds above and this 0.9 make 2.9, just short of the three; the 0.12 that follows
  // carries the wait past it to 3.02.
  world.seconds(0.9);
  EXPECT_EQ(scene(), "GamePlay");
  EXPECT_FALSE(gc->loading());
  world.seconds(0.12);
  ASSERT_TRUE(gc->loading());
  // The bar and the label follow the load until the menu replaces the scene.
  std::vector<float> seen;
  for (int i = 0; i < 20; ++i) {
    world.frames(1);
    // Left as soon as the menu is there, because the bar belongs to the scene just replaced.
    if (scene() != "GamePlay") break;
    seen.push_back(ui.fillbar->value());
    if (ui.fillbar->value() < 1.0f) {  // from 90% on the bar shows full
      EXPECT_EQ(ui.progress->text, std::to_string(static_cast<int>(ui.fillbar->value() * 100.0f)) + "%");
    }
  }
  EXPECT_EQ(scene(), "MainMenu");
  // With fewer than two samples the sorted check below would pass without showing anything.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(seen.front(), during.back()) << "the load goes on from where the wait left the bar";
}

TEST_F(Commands, RetryReloadsTheActiveSceneWithOrWithoutTheLoadingPanel) {
  defs[3] = test::level(3, 2);
  start(1, 3);
  GameManager::Instance().TaskComplete();
  ASSERT_EQ(gc->finishCount(), 2);
  // The scene has the same name before and after a retry, so the build counter is what reveals the
  // reload.
  int before = builds;

  gc->retry_level();
  EXPECT_FALSE(shown(ui.loading));
  ASSERT_TRUE(world.until([&] { return builds != before; }, 1.0));
  world.frames(1);
  EXPECT_EQ(gc->finishCount(), 1) << "a fresh attempt";
  EXPECT_EQ(GameManager::Instance().Objectives, 2);

  before = builds;
  gc->RetryLevel();
  EXPECT_TRUE(shown(ui.loading));
  EXPECT_TRUE(world.until([&] { return builds != before; }, 1.0));
  EXPECT_EQ(scene(), "GamePlay");
}

TEST_F(Commands, PauseAndResumeLeaveTheGameRunningWhateverTheMusicSwitch) {
  start(1, 1);
  // Music is off beforehand, so the listener's pause and resume are shown not to hang on that
  // switch.
  save().MusicOn = false;
  gc->PauseGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause());
  gc->ResumeGame();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(AudioListener::pause());
  gc->DisableAudio();
  EXPECT_FALSE(shown(ui.music));
  gc->EnableAudio();
  EXPECT_TRUE(shown(ui.music));
}

// Every press changes what steers, and the button names what the next press gives: the
// cycle's steps that would leave the mode as it is, or pick tilt without a sensor, are passed.
TEST_F(Commands, EveryControlsPressChangesTheSteeringAndTheButtonNamesTheNext) {
  using M = MobileController;
  // There is one caption more than there are presses: captions[0] is the offer before any press,
  // and captions[i + 1] the offer after press i.
  struct Case {
    bool sensor;
    std::vector<M> presses;
    std::vector<const char*> captions;  // before the first press, then after each
  } cases[] = {
      {false, {M::SteeringWheel, M::TouchScreen, M::SteeringWheel, M::TouchScreen},
       {"Wheel", "Buttons", "Wheel", "Buttons", "Wheel"}},
      {true, {M::SteeringWheel, M::Gyro, M::TouchScreen, M::SteeringWheel},
       {"Wheel", "Tilt", "Buttons", "Wheel", "Tilt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor ? "with a tilt sensor" : "without a tilt sensor");
    // The choice outlives a scene, so it is set before start. The sensor and the caption belong to
    // the running scene's runtime and are set up after it.
    VehicleControlSettings::setMobileController(M::TouchScreen);
    start(1, 1);
    SteeringDevices::of(world.rt()).tiltSensor = c.sensor;
    Text& caption = world.rt().CreateObject("ControlsCaption").AddComponent<Text>();
    gc->controlsCaption = caption;
    // No press has written the caption yet, so the first offer is asked of the controller
    // directly.
    EXPECT_STREQ(KVT_GameController::controlsName(gc->nextControls()), c.captions[0]);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      gc->Change_Controls();
      EXPECT_EQ(VehicleControlSettings::mobileController(), c.presses[i]) << "press " << i + 1;
      EXPECT_EQ(caption.text, std::string("Steer with: ") + c.captions[i + 1]) << "press " << i + 1;
    }
  }
  VehicleControlSettings::setMobileController(M::TouchScreen);
  start(1, 1);
  EXPECT_EQ(gc->current_controls, 0) << "every scene load starts the cycle again";
}

TEST_F(Commands, SirenTogglesAndStaysInvisibleUnderAHiddenParent) {
  start(1, 1);
  gc->siren_toggle();
  EXPECT_TRUE(shown(ui.siren));
  EXPECT_EQ(ui.sirenImage->sprite, "siren_on");
  gc->siren_toggle();
  EXPECT_FALSE(ui.siren->activeSelf());
  EXPECT_EQ(ui.sirenImage->sprite, "siren_off");

  // Under a hidden parent the siren can be switched on itself and still not show. The sprite must
  // follow the siren's own switch, not what is visible.
  GameObject& parent = world.rt().CreateObject("hidden");
  parent.SetActive(false);
  ui.siren->transform().setParent(&parent.transform());
  gc->siren_toggle();
  EXPECT_TRUE(ui.siren->activeSelf());
  EXPECT_FALSE(ui.siren->activeInHierarchy());
  EXPECT_EQ(ui.sirenImage->sprite, "siren_on");
}

TEST_F(Commands, ScriptsReachEveryCommandByName) {
  start(1, 1);
  // The names are plain text, so renaming a command breaks scripts without a compile error; this
  // list catches that. PauseGame is followed at once by ResumeGame, so the rest run unpaused.
  for (const char* op : {"PauseGame", "ResumeGame", "Change_Controls", "siren_toggle", "EnableAudio",
                         "DisableAudio", "SkipLevel", "RewardedVideoCompleted", "FailEvent"})
    EXPECT_TRUE(Operations::call(world.rt(), std::string("KVT_GameController.") + op, {}).ok) << op;
  EXPECT_TRUE(Operations::call(world.rt(), "KVT_GameController.ShowVideo", {"true"}).ok);
  EXPECT_TRUE(gc->skipping());
  EXPECT_TRUE(Operations::call(world.rt(), "KVT_GameController.ShowAds", {"OnPause"}).ok);
}

}  // namespace
}  // namespace crank
