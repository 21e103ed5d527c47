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
  completedId_ = service_->rewardedVideoCompleted.subscribe([this] {
    if (!waiting_) return;
    waiting_ = false;
    onCompleted.Invoke();
  });
  // Whichever offer a new video was shown for is the only one waiting for it.
  shownId_ = service_->rewardedVideoShown.subscribe([this] { waiting_ = requesting_; });
  failedId_ = service_->rewardedVideoFailedToShow.subscribe([this] {
    if (requesting_) waiting_ = false;
  });
  // Have a video ready by the time the player presses the button.
  if (service_->videoState() == AdService::VideoState::None) service_->loadRewardedVideo();
}

void RewardedVideoOffer::OnDisable() {
  // The service may have been replaced meanwhile; only unsubscribe from the one we joined.
  if (service_ && service_ == AdService::instance()) {
    service_->rewardedVideoCompleted.unsubscribe(completedId_);
    service_->rewardedVideoShown.unsubscribe(shownId_);
    service_->rewardedVideoFailedToShow.unsubscribe(failedId_);
  }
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
