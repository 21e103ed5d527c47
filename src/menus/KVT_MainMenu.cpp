/*
 * Runs the main menu: prepares the shared game state, shows the balance, applies the sound and
 * control choices, and starts the background load of the next scene. Start makes sure the save
 * data exists before the coins and the music setting are read, and Update polls the volume slider.
 * Free coins arrive in two steps: ShowVideo only asks the ad service for a video, and the
 * subscription held while the menu is enabled pays once that video completes. Choices meant for
 * other scenes go through GameManager, SaveData and VehicleControlSettings.
 */
#include "menus/KVT_MainMenu.h"

#include "core/RideRecords.h"
#include "menus/LevelStars.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "menus/SceneLoading.h"
#include "platform/ads/AdService.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/touch/KeyNames.h"
#include "platform/widgets/Widgets.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"
#include "services/StoreLinks.h"
#include "services/Store_Manager.h"

namespace crank {

// The handler captures this, so the subscription must not outlive the component; OnDisable drops
// it, and a disabled menu pays nothing.
void KVT_MainMenu::OnEnable() { completed_.subscribe([this] { RewardedVideoCompleted(); }); }

void KVT_MainMenu::OnDisable() { completed_.unsubscribe(); }

void KVT_MainMenu::Start() {
  ShowBanner();
  Time::setTimeScale(1.0f);
  SettingSliderSound();
  // The slider step above touches only GameManager, but the balance and the music switch below
  // read SaveData, so it has to be set up by here.
  if (!GameManager::Instance().Initialized || !SaveData::Instance()) InitializeGame();
  UpdateCurrency();
  InitializeUI();
  // Starting the menu selects touch control again, whatever was chosen before.
  Change_Controls(0);
  if (musicToggle && SaveData::Instance()) {
    // Set without notification, so showing the saved value does not count as a change; the picture
    // is therefore updated separately.
    musicToggle->SetIsOnWithoutNotify(SaveData::Instance()->MusicOn);
    showMusicPicture(musicToggle->isOn());
  }
  AnalyticsLogger::Event("main_menu_started", "main_menu_started", "started");
}

void KVT_MainMenu::Update() {
  // The device's Back key asks before quitting; elsewhere Escape means nothing here.
  if (Application::platform() == RuntimePlatform::Android && Input::GetKey(keys::kEscape) && ExitDialogue)
    ExitDialogue->SetActive(true);
  // Polling carries slider moves to the listener without a change handler, and it also overrides a
  // volume set elsewhere while the menu runs.
  SettingSliderSound();
}

Text* KVT_MainMenu::volumeLabel() const {
  if (!soundSlider) return nullptr;
  for (Transform* child : soundSlider->transform().children())
    if (auto* t = child->gameObject().GetComponentInChildren<Text>(true)) return t;
  return nullptr;
}

void KVT_MainMenu::SettingSliderSound() {
  if (!soundSlider) return;
  const float v = soundSlider->value();
  GameManager::Instance().volumeValue = v;
  // Rounded to the nearest whole percent: 0.456 gives 45.6 and shows as 46%.
  if (Text* label = volumeLabel()) label->text = std::to_string(std::lround(v * 100.0f)) + "%";
  AudioListener::setVolume(GameManager::Instance().volumeValue);
}

// 0 picks touch and 1 the steering wheel; any other number keeps the defaults, gyro and the third
// picture.
void KVT_MainMenu::Change_Controls(int current_controls) {
  MobileController setting = MobileController::Gyro;
  Image* chosen = control3;
  if (current_controls == 0) {
    setting = MobileController::TouchScreen;
    chosen = control1;
  } else if (current_controls == 1) {
    setting = MobileController::SteeringWheel;
    chosen = control2;
  }
  VehicleControlSettings::setMobileController(setting);
  for (Image* img : {control1, control2, control3})
    if (img) img->color = img == chosen ? Color::green() : Color::white();
}

void KVT_MainMenu::PlayBtn() {
  if (SaveData::Instance() && SaveData::Instance()->Level >= 3) KVT_AdsManager::ShowInterstitial(SequenceID);
  if (LoadingScreen) LoadingScreen->SetActive(true);
  StartCoroutine(LevelStart());
  AnalyticsLogger::Event("main_menu_closed", "main_menu_closed", "closed");
}

// The routine works on the async member by reference, so this component must stay alive while it
// runs.
Routine KVT_MainMenu::LevelStart() { return SceneLoading::inBackground(async, NextScene, LoadWait::RealTime, 1.5f); }

void KVT_MainMenu::ShowVideo() {
  if (AdService* ads = AdService::instance())
    ads->showRewardedVideo(static_cast<int>(AdPlacement::Default));
  else
    Log::warning(KVT_AdsManager::kMissingSdk);
}

void KVT_MainMenu::RewardedVideoCompleted() {
  if (!SaveData::Instance()) InitializeGame();
  // An open free-coins panel pays this video itself, refreshes these labels and closes;
  // paying here too would give twice what the panel promises.
  if (freeCoinsPanelPays()) return;
  SaveData::Instance()->addCoins(free_coins_amount);
  KVT_SaveLoad::SaveProgress();
  UpdateCurrency();
  if (FreeCoinsPanel) FreeCoinsPanel->SetActive(false);
}

bool KVT_MainMenu::freeCoinsPanelPays() const {
  // A store that exists but is inactive or disabled does not count, and then the menu pays.
  for (Store_Manager* store : runtime().FindObjectsOfType<Store_Manager>())
    if (store->isActiveAndEnabled()) return true;
  return false;
}

void KVT_MainMenu::UpdateCurrency() {
  const std::string balance = SaveData::Instance() ? std::to_string(SaveData::Instance()->Coins) : "0";
  if (coins) coins->text = balance;
  if (coins_store) coins_store->text = balance;
}

void KVT_MainMenu::ShowRateUs() { StoreLinks::open(StoreLinks::appDetails(Application::identifier())); }

void KVT_MainMenu::MoreGames() { StoreLinks::open(StoreLinks::developerPage(StoreLinks::settings().developerAccount)); }

void KVT_MainMenu::Exit() { Application::Quit(); }

void KVT_MainMenu::ResetSaveData() {
  // The old object goes before a new one takes its place, so references to the earlier SaveData
  // must not be used after this call.
  SaveData::Instance().reset();
  KVT_SaveLoad::DeleteProgress();
  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();
  LevelStars::clear();  // the grid's stars go with the progress they were earned in
  RideRecords().save();  // and so do the ride records (the last ones stay in the backup)
}

void KVT_MainMenu::ShowBanner() {
  KVT_AdsManager::HideBanner();
  KVT_AdsManager::ShowBanner(SequenceID);
}

void KVT_MainMenu::ShowAds(AdPlacement id) { KVT_AdsManager::ShowInterstitial(id); }

void KVT_MainMenu::toggle_music(bool toggle) {
  // The gameplay scene starts with its audio paused when this is off.
  if (!SaveData::Instance()) InitializeGame();
  SaveData::Instance()->MusicOn = toggle;
  KVT_SaveLoad::SaveProgress();
  showMusicPicture(toggle);
}

void KVT_MainMenu::showMusicPicture(bool on) {
  if (!musicToggle) return;
  (on ? music_on : music_off).applyTo(musicToggle->gameObject().GetComponent<Image>());
}

// The crank:: qualifier is needed: without it the name finds this method and the call recurses
// endlessly.
void KVT_MainMenu::InitializeGame() { crank::InitializeGame(); }

void KVT_MainMenu::InitializeUI() {
  if (HelpScreen) HelpScreen->SetActive(false);
  if (ExitDialogue) ExitDialogue->SetActive(false);
}

}  // namespace crank
