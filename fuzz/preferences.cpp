// Arbitrary bytes as the preferences file: reading must never crash, hang or leak, every value
// read back has the type it was asked for, and the values' users (the reward calendar and its
// panel, the graphics setting) cope with whatever the file held, overflow included.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRuntime.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/RewardCalendarPanel.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/render/GraphicsQuality.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  crank::fuzz::useOneRuntime();
  crank::Log::setStderrEnabled(false);
  crank::CalendarClock::setFixed(1767225600, 3600);  // a fixed clock: the same run every time
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace crank;
  Preferences::ParseInto(std::string(reinterpret_cast<const char*>(data), size));
  (void)Preferences::GetInt("MY_REWARD_KEY", 0);
  (void)Preferences::GetFloat("volume", 0.5f);
  (void)Preferences::GetString("name", "");
  (void)Preferences::HasKey("x");
  (void)GraphicsQuality::current();

  const TimedRewards& timed = TimedRewards::instance();
  (void)timed.canClaim();
  (void)timed.GetReward(timed.nextSlot());
  if (timed.secondsUntilNext() < 0 || timed.secondsUntilNext() > timed.intervalSeconds) __builtin_trap();
  const DailyRewards& daily = DailyRewards::instance();
  (void)daily.canClaim();
  const int day = daily.nextDay();
  if (day < 0 || day >= static_cast<int>(daily.rewards.size())) __builtin_trap();
  RewardCalendarPanel panel;  // what the main menu's first frame shows
  panel.Refresh();

  Preferences::SetInt("MY_REWARD_KEY", 1);
  return 0;
}
