#pragma once
// One handler on the ad service's rewarded-video-completed event, held while a component is
// enabled: subscribe in OnEnable, unsubscribe in OnDisable (or let it go with the component).

#include <functional>

#include "platform/engine/Signal.h"

namespace crank {

class RewardedVideoSubscription {
 public:
  // Without an ad service there is nothing to subscribe to, and no video can complete.
  void subscribe(std::function<void()> handler);
  void unsubscribe() { connection_.disconnect(); }
  bool active() const { return connection_.connected(); }

 private:
  Connection connection_;
};

}  // namespace crank
