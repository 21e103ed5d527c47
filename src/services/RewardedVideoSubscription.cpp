/*
 * Connects a handler to the ad service's completion signal and keeps the connection, or an empty
 * one without a service.
 */
#include "services/RewardedVideoSubscription.h"

#include "platform/ads/AdService.h"

namespace crank {

void RewardedVideoSubscription::subscribe(std::function<void()> handler) {
  AdService* service = AdService::instance();
  connection_ =
      service ? service->rewardedVideoCompleted.connect(std::move(handler)) : Connection{};
}

}  // namespace crank
