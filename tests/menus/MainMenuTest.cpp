/*
 * Runs the main menu controller in a scene built in code and checks what it shows, which global
 * settings it changes and what reaches the save file. Tests set the saved progress first, call
 * open() to build and start the scene, then mostly call the controller's methods directly, in
 * place of button presses. Rewarded videos go through the fixture's ad service, which a test loads
 * and finishes by hand, so it decides when a reward is paid.
 */
#include "menus/KVT_MainMenu.h"
#include "menus/MenuTestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/widgets/Widgets.h"
#include "services/Store_Manager.h"
#include "services/StoreLinks.h"

namespace crank {
namespace {

struct MainMenuTest : test::MenuTest {
  KVT_MainMenu* menu = nullptr;
  Text *coins = nullptr, *coinsStore = nullptr, *volume = nullptr;
  Slider* slider = nullptr;
  Image* controls[3] = {};
  GameObject *help = nullptr, *exit = nullptr, *freeCoins = nullptr, *loading = nullptr;
  Store_Manager* store = nullptr;
  Toggle* music = nullptr;

  void open(float sliderValue = 0.5f) {
    build("MainMenu", [&, sliderValue](Runtime& rt) {
      menu = &rt.CreateObject("MainMenuController").AddComponent<KVT_MainMenu>();
      coins = &rt.CreateObject("coins").AddComponent<Text>();
      coinsStore = &rt.CreateObject("coins_store").AddComponent<Text>();
      slider = &rt.CreateObject("soundSlider").AddComponent<Slider>();
      slider->SetValueWithoutNotify(sliderValue);
      // None of the fields set below hands the volume label to the menu, so it has to be found
      // through the scene. Keep these names and this nesting.
      auto& handle = rt.CreateObject("Handle", &slider->transform());
      volume = &rt.CreateObject("VolumeLabel", &handle.transform()).AddComponent<Text>();
      for (int i = 0; i < 3; ++i) controls[i] = &rt.CreateObject("control" + std::to_string(i + 1)).AddComponent<Image>();
      // The help and exit screens are left active so that the opening test can see the menu hide
      // them.
      help = &rt.CreateObject("HelpScreen");
      exit = &rt.CreateObject("ExitDialogue");
      freeCoins = &rt.CreateObject("FreeCoinsPanel");
      // The store sits on the panel's own object, so closing the panel switches the store off too.
      // That decides who pays for a video.
      store = &freeCoins->AddComponent<Store_Manager>();
      store->FreeCoinsPanel = freeCoins;
      freeCoins->SetActive(false);
      loading = &rt.CreateObject("LoadingScreen");
      loading->SetActive(false);
      auto& toggleObj = rt.CreateObject("toggle_music");
      toggleObj.AddComponent<Image>();
      music = &toggleObj.AddComponent<Toggle>();
      menu->coins = coins;
      menu->coins_store = coinsStore;
      menu->soundSlider = slider;
      menu->control1 = controls[0];
      menu->control2 = controls[1];
      menu->control3 = controls[2];
      menu->HelpScreen = help;
      menu->ExitDialogue = exit;
      menu->FreeCoinsPanel = freeCoins;
      menu->LoadingScreen = loading;
      menu->musicToggle = music;
      menu->music_on = {"music_on", Color::green()};
      menu->music_off = {"music_off", Color::gray()};
    });
  }
};

TEST_F(MainMenuTest, OpeningShowsTheBalanceHidesDialoguesAndResetsTheControls) {
  save().Coins = 4321;
  // Starts from another scheme so that the reset to TouchScreen is visible.
  VehicleControlSettings::setMobileController(MobileController::SteeringWheel);
  open();
  EXPECT_EQ(coins->text, "4321");
  EXPECT_EQ(coinsStore->text, "4321");
  EXPECT_FALSE(help->activeSelf());
  EXPECT_FALSE(exit->activeSelf());
  EXPECT_EQ(VehicleControlSettings::mobileController(), MobileController::TouchScreen);
  EXPECT_EQ(controls[0]->color, Color::green());
  EXPECT_EQ(controls[1]->color, Color::white());
}

TEST_F(MainMenuTest, VolumeSliderSetsTheListenerAndItsRoundedLabel) {
  open();
  struct Case {
    float value;
    const char* label;
  };
  // 0.456 would show 45% if truncated. 0.005 comes to half a percent and must round up to 1%,
  // where rounding halves to even would give 0%.
  for (Case c : {Case{0.456f, "46%"}, Case{1.0f, "100%"}, Case{0.0f, "0%"}, Case{0.994f, "99%"}, Case{0.005f, "1%"}}) {
    slider->setValue(c.value);
    world.frames(1);
    EXPECT_EQ(volume->text, c.label) << c.value;
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.value);
    EXPECT_FLOAT_EQ(GameManager::Instance().volumeValue, c.value);
  }
}

TEST_F(MainMenuTest, ControlSchemesMarkTheirButton) {
  open();
  struct Case {
    int argument;
    MobileController setting;
    int green;
  };
  // The cases share one menu and their order matters: -5 matches no scheme, so the Gyro setting
  // and its green button from the case before must remain.
  for (Case c : {Case{0, MobileController::TouchScreen, 0}, Case{1, MobileController::SteeringWheel, 1},
                 Case{2, MobileController::Gyro, 2}, Case{-5, MobileController::Gyro, 2}}) {
    menu->Change_Controls(c.argument);
    EXPECT_EQ(VehicleControlSettings::mobileController(), c.setting) << c.argument;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controls[i]->color, i == c.green ? Color::green() : Color::white()) << c.argument << " button " << i;
  }
}

TEST_F(MainMenuTest, BackKeyAsksBeforeQuittingOnlyOnAndroid) {
  open();
  Input::of(world.rt()).setKey("Escape", true);
  world.frames(2);
  EXPECT_FALSE(exit->activeSelf()) << "desktop";
  // The key is never released, so the same held key opens the dialogue on the first frame after
  // the platform changes.
  Application::setPlatform(RuntimePlatform::Android);
  world.frames(1);
  EXPECT_TRUE(exit->activeSelf());
  menu->Exit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, AVideoPaysOnceWhetherThePanelIsOpenOrNot) {
  open();
  // The amounts differ so that the balance tells who paid: 10 + 1000 = 1010 from the panel, then
  // 1010 + 500 = 1510 from the menu. If both paid for the first video, the balance would already
  // be 1510.
  menu->free_coins_amount = 500;
  save().Coins = 10;
  freeCoins->SetActive(true);  // the panel subscribes after the menu
  world.frames(1);
  ads->loadRewardedVideo();
  // The extra tenth of a second lets the video finish loading before it is shown.
  world.seconds(ads->loadSeconds + 0.1);
  menu->ShowVideo();
  ads->finishRewardedVideo();
  EXPECT_EQ(SaveData::Instance()->Coins, 1010) << "the open panel pays its 1000, the menu nothing";
  // saved() reads the save file back, so this proves the reward was written and not just added in
  // memory.
  EXPECT_EQ(saved().Coins, 1010);
  EXPECT_EQ(coins->text, "1010");
  world.seconds(0.2);
  // The second half relies on this: with the panel still open, the store would pay again.
  EXPECT_FALSE(freeCoins->activeSelf()) << "the panel closes itself";

  // With the panel closed only the menu pays.
  ads->loadRewardedVideo();
  world.seconds(ads->loadSeconds + 0.1);
  menu->ShowVideo();
  ads->finishRewardedVideo();
  EXPECT_EQ(saved().Coins, 1510);
  EXPECT_EQ(coins->text, "1510");
}

TEST_F(MainMenuTest, PlayWaitsOneAndAHalfRealSecondsThenLoadsTheNextScene) {
  save().Level = 3;
  open();
  menu->PlayBtn();
  EXPECT_TRUE(loading->activeSelf());
  // With the time scale at zero, a wait counted in scaled time would never end.
  Time::setTimeScale(0.0f);  // real time runs on
  world.seconds(1.4);
  EXPECT_FALSE(menu->async);
  // At 60 frames a second, 1.4 s plus 7 frames is about 1.517 s.
  world.frames(7);  // just past 1.5 s; the background load takes a few frames more
  ASSERT_TRUE(menu->async);
  EXPECT_TRUE(world.until([&] { return scene() == "LevelSelection"; }, 1.0));
}

TEST_F(MainMenuTest, MusicSwitchIsSavedAndShown) {
  open();
  EXPECT_TRUE(music->isOn());
  music->setIsOn(false);  // the scene wires the switch to toggle_music
  menu->toggle_music(music->isOn());
  EXPECT_FALSE(saved().MusicOn);
  EXPECT_EQ(music->gameObject().GetComponent<Image>()->sprite, "music_off");
  // Opening again builds a new Toggle and points music at it, so its off state comes from the
  // stored setting, not from the old widget.
  open();
  EXPECT_FALSE(music->isOn()) << "the switch shows the saved setting";
}

TEST_F(MainMenuTest, StoreLinksAndReset) {
  StoreLinks::reloadSettings();
  open();
  menu->ShowRateUs();
  menu->MoreGames();
  ASSERT_EQ(Application::openedUrls().size(), 2u);
  EXPECT_NE(Application::openedUrls()[0].find("/store/apps/details?id=" + Application::identifier()), std::string::npos);
  EXPECT_NE(Application::openedUrls()[1].find("/store/apps/developer?id="), std::string::npos);
  EXPECT_NE(Application::openedUrls()[1].find("&hl=en"), std::string::npos);
  // The slash and question mark would change the link's path and query. ShowRateUs opens nothing
  // for such an identifier, so the count stays at 2.
  Application::setIdentifier("com.evil/x?y");
  menu->ShowRateUs();
  EXPECT_EQ(Application::openedUrls().size(), 2u);

  save().Coins = 900;
  // Writes the 900 coins to disk first, so the reset has a file to clear as well as the record in
  // memory.
  KVT_SaveLoad::SaveProgress();
  menu->ResetSaveData();
  EXPECT_EQ(SaveData::Instance()->Coins, 0);
  EXPECT_EQ(saved().Coins, 0);
  KVT_SaveLoad::DeleteProgress();
  menu->ResetSaveData();  // no file: still a fresh record
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_EQ(SaveData::Instance()->Level, 1);
}

}  // namespace
}  // namespace crank
