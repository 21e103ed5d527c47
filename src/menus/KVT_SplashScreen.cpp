/*
 * Brings the game up in its first scene: sets display, time and audio, prepares the saved state,
 * starts the ad service and then switches scene. OnEnable connects the preload handlers once per
 * service, and from then on a shown or failed ad leads to a request for the next. Without an ad
 * service the game still starts, only with warnings.
 */
#include "menus/KVT_SplashScreen.h"

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/SaveData.h"
#include "menus/SceneLoading.h"
#include "platform/ads/AdService.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/DisplaySettings.h"
#include "platform/engine/Time.h"
#include "services/KVT_AdsManager.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

// The ad service the preload handlers are on; they are added once per game.
struct PreloadSubscription {
  AdService* service = nullptr;
};
// Returns a reference to the pointer kept with the runtime, so OnEnable can assign through it and
// the record outlasts this scene.
AdService*& subscribedTo() { return Runtime::current().service<PreloadSubscription>().service; }

AdService* adService() {
  AdService* ads = AdService::instance();
  if (!ads) Log::warning(KVT_AdsManager::kMissingSdk);
  return ads;
}

}  // namespace

void KVT_SplashScreen::OnEnable() {
  AdService* ads = adService();
  // The connections are permanent, so connecting the same service again would double the load
  // requests for one ad.
  if (!ads || subscribedTo() == ads) return;
  subscribedTo() = ads;
  ads->interstitialShown.connectForever(
      [](int p) { OnInterstitialShown(static_cast<AdPlacement>(p)); });
  ads->rewardedVideoShown.connectForever([] { OnRewardedVideoShown(); });
  ads->interstitialFailedToShow.connectForever(
      [](int p) { OnInterstitialFailedToShow(static_cast<AdPlacement>(p)); });
  ads->rewardedVideoFailedToShow.connectForever([] { OnRewardedVideoFailedToShow(); });
}

void KVT_SplashScreen::Start() {
  DisplaySettings::setSleepTimeout(DisplaySettings::kNeverSleep);
  Time::setTimeScale(1.0f);
  AudioListener::setPause(false);
  if (!GameManager::Instance().Initialized || !SaveData::Instance()) InitializeGame();
  // The service is initialised before StartGame asks it for ads.
  if (AdService* ads = adService()) ads->initialise(appSignature, devmode, true, kTargetPlatform);
  StartCoroutine(StartGame());
}

void KVT_SplashScreen::InitializeGame() { crank::InitializeGame(); }

Routine KVT_SplashScreen::StartGame() {
  // Both loads are requested before the wait, so they can proceed while the splash is still
  // showing.
  if (AdService* ads = adService()) {
    ads->loadInterstitial();
    ads->loadRewardedVideo();
  }
  co_await WaitForSeconds{WaitTime};
  SceneLoading::now(NextScene);
}

void KVT_SplashScreen::OnInterstitialShown(AdPlacement) {
  if (AdService* ads = AdService::instance()) ads->loadInterstitial();
}

void KVT_SplashScreen::OnInterstitialFailedToShow(AdPlacement) {
  if (AdService* ads = AdService::instance()) ads->loadInterstitial();
}

void KVT_SplashScreen::OnRewardedVideoShown() {
  if (AdService* ads = AdService::instance()) ads->loadRewardedVideo();
}

void KVT_SplashScreen::OnRewardedVideoFailedToShow() {
  if (AdService* ads = AdService::instance()) ads->loadRewardedVideo();
}

}  // namespace crank
