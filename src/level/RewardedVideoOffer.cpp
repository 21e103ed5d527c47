#include "level/RewardedVideoOffer.h"

#include "platform/ads/AdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/widgets/Widgets.h"
#include "services/AdPlacement.h"
#include "services/KVT_AdsManager.h"

namespace crank {

void RewardedVideoOffer::Awake() {
  // The button on the same object goes with this component, so the listener cannot outlive it.
  if (auto* button = gameObject().GetComponent<Button>()) button->onClick.AddListener([this] { Watch(); });
}

void RewardedVideoOffer::OnEnable() {
  service_ = AdService::instance();
  if (!service_) return;
  completed_ = service_->rewardedVideoCompleted.connect([this] {
    if (!waiting_) return;
    waiting_ = false;
    onCompleted.Invoke();
  });
  // Whichever offer a new video was shown for is the only one waiting for it.
  shown_ = service_->rewardedVideoShown.connect([this] { waiting_ = requesting_; });
  failed_ = service_->rewardedVideoFailedToShow.connect([this] {
    if (requesting_) waiting_ = false;
  });
  // Have a video ready by the time the player presses the button.
  if (service_->videoState() == AdService::VideoState::None) service_->loadRewardedVideo();
}

void RewardedVideoOffer::OnDisable() {
  // The connections know whether the service they joined is still there.
  completed_.disconnect();
  shown_.disconnect();
  failed_.disconnect();
  service_ = nullptr;
  waiting_ = false;
}

void RewardedVideoOffer::Watch() {
  AdService* s = AdService::instance();
  if (!s || s != service_) {
    Log::warning(KVT_AdsManager::kMissingSdk);
    return;
  }
  requesting_ = true;
  s->showRewardedVideo(static_cast<int>(AdPlacement::Default));
  requesting_ = false;
}

}  // namespace crank
