#pragma once
// The seven-day reward calendar: one claim per calendar day, day 1 to day 7 and round again.
// A day missed restarts the calendar at day 1 (a streak is only a streak if it is unbroken).
// Its state lives in the preference store, so it survives restarts; the clock is
// CalendarClock, which tests set.

#include <vector>

#include "platform/calendar/Reward.h"
#include "platform/engine/Signal.h"

namespace crank {

class DailyRewards {
 public:
  static constexpr int kDays = 7;
  static constexpr const char* kLastClaimDayKey = "DailyRewards.LastClaimDay";
  static constexpr const char* kNextDayKey = "DailyRewards.NextDay";

  static DailyRewards& instance();

  // One entry per day, index 0 is day 1. Days 4 and 5 give the fourth and fifth bike.
  std::vector<Reward> rewards = defaultRewards();
  static std::vector<Reward> defaultRewards();

  // The reward of a day index; an empty record for an index the table does not hold.
  Reward GetReward(int day) const;
  bool canClaim() const;
  // The day index the next claim pays, once a missed day is taken into account.
  int nextDay() const;
  // Claims today's reward: records it, then raises onClaimPrize with the day index.
  // Returns that index, or -1 when today has been claimed already.
  int ClaimPrize();

  Signal<int> onClaimPrize;
};

}  // namespace crank
