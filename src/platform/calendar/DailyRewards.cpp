/*
 * Keeps two numbers in Preferences, the day of the last claim and the index to pay next, and works
 * out the rest from them and CalendarClock. ClaimPrize checks canClaim, takes the index from
 * nextDay, stores both numbers and then emits the signal, so handlers already find the claim made.
 */
#include "platform/calendar/DailyRewards.h"

#include "platform/calendar/CalendarClock.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace crank {

DailyRewards& DailyRewards::instance() { return Runtime::current().service<DailyRewards>(); }

std::vector<Reward> DailyRewards::defaultRewards() {
  return {{"coins", 100, "reward_coins", "100 coins"},  {"coins", 200, "reward_coins", "200 coins"},
          {"coins", 300, "reward_coins", "300 coins"},  {"car4", 0, "reward_bike4", "Bike 4"},
          {"car5", 0, "reward_bike5", "Bike 5"},        {"coins", 600, "reward_coins", "600 coins"},
          {"coins", 1000, "reward_chest", "1000 coins"}};
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 0 || day >= static_cast<int>(rewards.size())) return {};
  return rewards[static_cast<size_t>(day)];
}

bool DailyRewards::canClaim() const {
  if (!Preferences::HasKey(kLastClaimDayKey)) return true;
  // Strictly later, so a clock set back before the last claim also keeps the claim closed.
  return CalendarClock::today() > Preferences::GetInt(kLastClaimDayKey);
}

int DailyRewards::nextDay() const {
  const int count = static_cast<int>(rewards.size());
  if (count == 0 || !Preferences::HasKey(kLastClaimDayKey)) return 0;
  const auto last = static_cast<std::int64_t>(Preferences::GetInt(kLastClaimDayKey));
  int next = Preferences::GetInt(kNextDayKey, 0);
  // A stored index the table no longer holds falls back to the first day.
  if (next < 0 || next >= count) next = 0;
  // Claimed yesterday (or already today): the streak goes on; any longer gap starts over.
  return CalendarClock::today() > last + 1 ? 0 : next;
}

int DailyRewards::ClaimPrize() {
  if (!canClaim() || rewards.empty()) return -1;
  // Read before the writes below: once today is stored as the last claim, a missed day no longer
  // shows.
  const int day = nextDay();
  Preferences::SetInt(kLastClaimDayKey, static_cast<int>(CalendarClock::today()));
  Preferences::SetInt(kNextDayKey, (day + 1) % static_cast<int>(rewards.size()));
  Preferences::Save();
  onClaimPrize.emit(day);
  return day;
}

}  // namespace crank
