#pragma once
// The main menu: coin balance, sound volume and control scheme, free coins for a rewarded
// video, store links, the quit dialogue, progress reset, and the way on towards a ride.

#include <memory>

#include "core/Scenes.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Scene.h"
#include "services/AdPlacement.h"
#include "services/MainMenuPort.h"
#include "services/RewardedVideoSubscription.h"
#include "ui/Picture.h"

namespace crank {

class Image;
class Slider;
class Text;
class Toggle;

class KVT_MainMenu : public Component, public MainMenuPort {
 public:
  Scenes NextScene = Scenes::LevelSelection;
  ObjectRef HelpScreen;
  ObjectRef ExitDialogue;
  AdPlacement SequenceID = AdPlacement::MainMenu;
  Text* coins = nullptr;
  Text* coins_store = nullptr;
  ObjectRef FreeCoinsPanel;
  ObjectRef LoadingScreen;
  std::shared_ptr<AsyncOperation> async;
  int free_coins_amount = 1000;
  Picture music_on, music_off;
  Slider* soundSlider = nullptr;  // its first text child is the volume label
  Image* control1 = nullptr;
  Image* control2 = nullptr;
  Image* control3 = nullptr;
  Toggle* musicToggle = nullptr;  // the music switch; shows the saved setting when the menu opens

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void PlayBtn();
  void SettingSliderSound();
  void Change_Controls(int current_controls);
  void ShowVideo();
  void RewardedVideoCompleted();
  void UpdateCurrency() override;
  void ShowRateUs();
  void MoreGames();
  void Exit();
  void ResetSaveData();
  void ShowBanner();
  void ShowAds(AdPlacement id);
  void toggle_music(bool toggle);
  void InitializeGame();
  void InitializeUI();

 private:
  Routine LevelStart();
  Text* volumeLabel() const;
  void showMusicPicture(bool on);
  bool freeCoinsPanelPays() const;
  RewardedVideoSubscription completed_;
};

}  // namespace crank
