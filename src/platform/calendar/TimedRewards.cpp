#include "platform/calendar/TimedRewards.h"

#include <charconv>
#include <string>

#include "platform/calendar/CalendarClock.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"

namespace crank {

TimedRewards& TimedRewards::instance() { return Runtime::current().service<TimedRewards>(); }

std::vector<Reward> TimedRewards::defaultRewards() {
  return {{"coins", 50, "reward_coins", "50 coins"},
          {"coins", 100, "reward_coins", "100 coins"},
          {"coins", 150, "reward_coins", "150 coins"}};
}

Reward TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return {};
  return rewards[static_cast<size_t>(index)];
}

// Seconds since the epoch outgrow a 32-bit preference, so the time is kept as text. Only a
// time from 1970 to the end of the year 9999 is a claim: anything else is a damaged file, and
// the time arithmetic below must not overflow on it.
bool TimedRewards::lastClaim(std::int64_t& out) const {
  constexpr std::int64_t kLatest = 253402300799;  // 9999-12-31 23:59:59 UTC
  const std::string text = Preferences::GetString(kLastClaimKey);
  if (text.empty()) return false;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kLatest) return false;
  out = value;
  return true;
}

std::int64_t TimedRewards::secondsUntilNext() const {
  std::int64_t last = 0;
  if (!lastClaim(last)) return 0;
  const std::int64_t elapsed = CalendarClock::now() - last;
  // A clock set back before the last claim keeps the claim closed until it catches up.
  if (elapsed < 0) return intervalSeconds;
  // With the default 14400 seconds, a claim 4000 seconds ago leaves 10400.
  return elapsed >= intervalSeconds ? 0 : intervalSeconds - elapsed;
}

bool TimedRewards::canClaim() const { return secondsUntilNext() == 0; }

int TimedRewards::nextSlot() const {
  const int count = static_cast<int>(rewards.size());
  const int next = Preferences::GetInt(kNextSlotKey, 0);
  // An out-of-range stored slot falls back to 0, as does an empty table, for which GetReward
  // returns an empty record.
  return next >= 0 && next < count ? next : 0;
}

int TimedRewards::ClaimPrize() {
  if (!canClaim() || rewards.empty()) return -1;
  const int slot = nextSlot();
  Preferences::SetString(kLastClaimKey, std::to_string(CalendarClock::now()));
  Preferences::SetInt(kNextSlotKey, (slot + 1) % static_cast<int>(rewards.size()));
  Preferences::Save();
  onClaimPrize.emit(slot);
  return slot;
}

}  // namespace crank
