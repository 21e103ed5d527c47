#include "services/Store_Manager.h"

#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/ads/AdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "services/MainMenuPort.h"
#include "services/PlayerSelectionPort.h"

namespace crank {

void Store_Manager::OnEnable() { completed_.subscribe([this] { RewardedVideoCompleted(); }); }

void Store_Manager::OnDisable() {
  completed_.unsubscribe();
  // A close still pending would otherwise hide the panel the moment it is opened again.
  CancelInvoke("ClosePanel");
}

void Store_Manager::Start() {
  AdService* ads = AdService::instance();
  if (!ads) return;
  ads->loadRewardedVideo();
  if (ads->isRewardedVideoAvailable(static_cast<int>(id))) {
    if (CoinsVideoButton) CoinsVideoButton->SetActive(true);
  } else {
    ads->loadRewardedVideo();
  }
}

void Store_Manager::ShowVideo() {
  if (AdService* ads = AdService::instance()) ads->showRewardedVideo(static_cast<int>(AdPlacement::Default));
}

void Store_Manager::RewardedVideoCompleted() {
  rewarded_Video_Coins();
  if (AdService* ads = AdService::instance()) ads->loadRewardedVideo();
  // Another subscriber of the same video may have closed the panel already.
  if (!isActiveAndEnabled()) return;
  Invoke("ClosePanel", 0.1f, [this] {
    if (FreeCoinsPanel) FreeCoinsPanel->SetActive(false);
  });
}

void Store_Manager::rewarded_Video_Coins() {
  if (!SaveData::Instance()) InitializeGame();
  SaveData::Instance()->addCoins(kRewardCoins);
  KVT_SaveLoad::SaveProgress();
  if (player_selection) player_selection->CheckCoins();
  // In the main menu the menu leaves this video to the panel and shows the new balance here.
  if (auto* menu = runtime().FindObjectOfType<MainMenuPort>()) menu->UpdateCurrency();
}

}  // namespace crank
