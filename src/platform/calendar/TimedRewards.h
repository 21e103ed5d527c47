#pragma once
// The timed reward: a bonus every few hours, its slots paid in turn. Its state lives in the
// preference store; the clock is CalendarClock.

#include <cstdint>
#include <vector>

#include "platform/calendar/Reward.h"
#include "platform/engine/Signal.h"

namespace crank {

class TimedRewards {
 public:
  static constexpr const char* kLastClaimKey = "TimedRewards.LastClaim";
  static constexpr const char* kNextSlotKey = "TimedRewards.NextSlot";

  static TimedRewards& instance();

  std::vector<Reward> rewards = defaultRewards();
  static std::vector<Reward> defaultRewards();
  std::int64_t intervalSeconds = 4 * 3600;

  Reward GetReward(int index) const;
  bool canClaim() const;
  std::int64_t secondsUntilNext() const;  // 0 when a claim is open
  int nextSlot() const;
  // Records the claim, then raises onClaimPrize with the slot index; -1 while the wait runs.
  int ClaimPrize();

  Signal<int> onClaimPrize;

 private:
  bool lastClaim(std::int64_t& out) const;
};

}  // namespace crank
