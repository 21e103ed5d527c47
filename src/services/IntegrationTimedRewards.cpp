#include "services/IntegrationTimedRewards.h"

#include <string>

#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

namespace crank {

void IntegrationTimedRewards::OnEnable() {
  subscription_ = TimedRewards::instance().onClaimPrize.subscribe([this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() {
  TimedRewards::instance().onClaimPrize.unsubscribe(subscription_);
  subscription_ = 0;
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  const Reward r = TimedRewards::instance().GetReward(index);
  Log::message(r.unit);
  Log::message(std::to_string(r.reward));
  Preferences::SetInt(kRewardKey, Preferences::GetInt(kRewardKey, 0) + r.reward);
  Preferences::Save();
}

}  // namespace crank
