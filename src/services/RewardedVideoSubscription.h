#pragma once
// One handler on the ad service's rewarded-video-completed event, held while a component is
// enabled: subscribe in OnEnable, unsubscribe in OnDisable.

#include <functional>

namespace crank {

class AdService;

class RewardedVideoSubscription {
 public:
  RewardedVideoSubscription() = default;
  RewardedVideoSubscription(const RewardedVideoSubscription&) = delete;
  RewardedVideoSubscription& operator=(const RewardedVideoSubscription&) = delete;
  ~RewardedVideoSubscription() { unsubscribe(); }

  // Without an ad service there is nothing to subscribe to, and no video can complete.
  void subscribe(std::function<void()> handler);
  void unsubscribe();
  bool active() const { return service_ != nullptr; }

 private:
  AdService* service_ = nullptr;
  int id_ = 0;
};

}  // namespace crank
