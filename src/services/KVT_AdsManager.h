#pragma once
// The one place scene controllers ask for ads. Interstitials and banners never appear in this
// game; rewarded videos do, because the player chooses to watch them for a reward.

#include "services/AdPlacement.h"

namespace crank {

class KVT_AdsManager {
 public:
  static void ShowInterstitial(AdPlacement placement);
  static void ShowBanner(AdPlacement placement);
  static void HideBanner();
  static void ShowRewardedVideo(AdPlacement placement);

  static constexpr const char* kMissingSdk = "Ad SDK instance not found !";
};

}  // namespace crank
