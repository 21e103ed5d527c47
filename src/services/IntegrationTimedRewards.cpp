/*
 * Books a claimed timed reward in two places: a running total in the preference store and the
 * player's spendable coins. The claim signal, connected while enabled, starts the handler, which
 * saves the total first, then the coins, and last refreshes the main menu if there is one.
 */
#include "services/IntegrationTimedRewards.h"

#include <climits>
#include <string>

#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"

#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "services/MainMenuPort.h"

namespace crank {

namespace {
// Adds in 64 bits and clamps, since int overflow is undefined: INT_MAX plus 5 stays INT_MAX.
int saturatedSum(int a, int b) {
  const long long s = static_cast<long long>(a) + b;
  return static_cast<int>(s > INT_MAX ? INT_MAX : s < INT_MIN ? INT_MIN : s);
}
}  // namespace

void IntegrationTimedRewards::OnEnable() {
  claims_ = TimedRewards::instance().onClaimPrize.connect(
      [this](int index) { OnClaimPrizeTimedRewards(index); });
}

void IntegrationTimedRewards::OnDisable() { claims_.disconnect(); }

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  const Reward r = TimedRewards::instance().GetReward(index);
  Log::message(r.unit);
  Log::message(std::to_string(r.reward));
  Preferences::SetInt(kRewardKey, saturatedSum(Preferences::GetInt(kRewardKey, 0), r.reward));
  Preferences::Save();
  // The bonus is coins the player can spend: the key above only keeps count.
  if (!SaveData::Instance()) InitializeGame();
  // Dereferenced without a check, so InitializeGame must have created the instance.
  SaveData::Instance()->addCoins(r.reward);
  KVT_SaveLoad::SaveProgress();
  if (auto* menu = runtime().FindObjectOfType<MainMenuPort>()) menu->UpdateCurrency();
}

}  // namespace crank
