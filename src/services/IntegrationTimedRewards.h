#pragma once
// Adds a claimed timed reward to the counter "MY_REWARD_KEY" of the preference store. Listens
// while enabled (it sits in the main menu).

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"

namespace crank {

class IntegrationTimedRewards : public Component {
 public:
  static constexpr const char* kRewardKey = "MY_REWARD_KEY";

  void OnEnable() override;
  void OnDisable() override;
  void OnClaimPrizeTimedRewards(int index);

 private:
  Connection claims_;
};

}  // namespace crank
