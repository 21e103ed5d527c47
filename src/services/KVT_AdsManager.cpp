/*
 * Passes ad requests to the ad service, looking it up afresh on each call and logging a warning
 * when there is none.
 */
#include "services/KVT_AdsManager.h"

#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"

namespace crank {

static AdService* sdk() {
  AdService* s = AdService::instance();
  if (!s) Log::warning(KVT_AdsManager::kMissingSdk);
  return s;
}

// The lookup is made just for its missing-service warning; the placement is ignored.
void KVT_AdsManager::ShowInterstitial(AdPlacement) { sdk(); }

void KVT_AdsManager::ShowBanner(AdPlacement) { sdk(); }

void KVT_AdsManager::HideBanner() {
  if (sdk()) Log::message("Hide Banner Called ---------->");
}

void KVT_AdsManager::ShowRewardedVideo(AdPlacement placement) {
  AdService* s = sdk();
  if (!s) return;
  Log::message("Show Ad Called ----------> Sequence ID : " + adPlacementName(placement));
  s->loadRewardedVideo();
  // Asked right after the load request, so a video that is not ready by then is not shown by this
  // call.
  if (s->isRewardedVideoAvailable(static_cast<int>(placement))) s->showRewardedVideo(static_cast<int>(placement));
}

}  // namespace crank
