#include "services/RewardedVideoSubscription.h"

#include "platform/ads/AdService.h"

namespace crank {

void RewardedVideoSubscription::subscribe(std::function<void()> handler) {
  unsubscribe();
  service_ = AdService::instance();
  if (service_) id_ = service_->rewardedVideoCompleted.subscribe(std::move(handler));
}

void RewardedVideoSubscription::unsubscribe() {
  // The service may have gone away in between (tests uninstall it).
  if (service_ && service_ == AdService::instance()) service_->rewardedVideoCompleted.unsubscribe(id_);
  service_ = nullptr;
  id_ = 0;
}

}  // namespace crank
