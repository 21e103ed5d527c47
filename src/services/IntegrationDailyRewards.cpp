/*
 * Pays out claimed calendar days while enabled. The claim signal leads to a handler that looks up
 * the day's reward, adds its coins, may unlock a bike, saves, and refreshes the main menu if one
 * exists.
 */
#include "services/IntegrationDailyRewards.h"

#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/engine/Runtime.h"
#include "services/MainMenuPort.h"

namespace crank {

void IntegrationDailyRewards::OnEnable() {
  claims_ = DailyRewards::instance().onClaimPrize.connect(
      [this](int day) { OnClaimPrizeDailyRewards(day); });
}

void IntegrationDailyRewards::OnDisable() { claims_.disconnect(); }

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  const Reward r = DailyRewards::instance().GetReward(day);
  if (!SaveData::Instance()) InitializeGame();
  SaveData& save = *SaveData::Instance();
  // The amount is paid on every day, the bike days included; "car4" wins over "car5".
  save.addCoins(r.reward);
  // The word may stand anywhere in the unit text.
  if (r.unit.find("car4") != std::string::npos)
    save.setPlayerOwned(kFourthBike, true);
  else if (r.unit.find("car5") != std::string::npos)
    save.setPlayerOwned(kFifthBike, true);
  // Saved after both changes, so one write holds coins and bike.
  KVT_SaveLoad::SaveProgress();
  if (auto* menu = runtime().FindObjectOfType<MainMenuPort>()) menu->UpdateCurrency();
}

}  // namespace crank
