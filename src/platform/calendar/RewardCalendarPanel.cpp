/*
 * Mirrors the daily and timed reward singletons into whichever widgets are wired, skipping null
 * ones. Start writes the day labels once; Refresh then recomputes colours, button states and texts
 * on every Update and straight after a claim. No claim state is kept here.
 */
#include "platform/calendar/RewardCalendarPanel.h"

#include <cstdio>
#include <string>

#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/widgets/Widgets.h"

namespace crank {
namespace {

// Hours are not wrapped into days: 3725 seconds reads 01:02:05, and 100 hours takes three digits.
std::string clockText(std::int64_t seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace

void RewardCalendarPanel::Start() {
  auto& daily = DailyRewards::instance();
  for (size_t i = 0; i < dayLabels.size(); ++i)
    if (dayLabels[i]) dayLabels[i]->text = "Day " + std::to_string(i + 1) + "\n" + daily.GetReward(static_cast<int>(i)).label;
  Refresh();
}

void RewardCalendarPanel::Update() { Refresh(); }

void RewardCalendarPanel::Refresh() {
  auto& daily = DailyRewards::instance();
  const bool dailyOpen = daily.canClaim();
  const int next = daily.nextDay();
  for (size_t i = 0; i < dayCards.size(); ++i) {
    if (!dayCards[i]) continue;
    const int day = static_cast<int>(i);
    // After index 2 is claimed, next is 3: cards 0 to 2 look claimed and card 3 stays plain until
    // the claim reopens. Once the last day is claimed next is 0, so no card looks claimed.
    dayCards[i]->color = day == next ? (dailyOpen ? nextCardColor : cardColor)
                                     : (day < next ? claimedCardColor : cardColor);
  }
  if (dailyButton) dailyButton->interactable = dailyOpen;
  if (dailyLabel)
    dailyLabel->text = dailyOpen ? "Claim day " + std::to_string(next + 1) : "Come back tomorrow";

  auto& timed = TimedRewards::instance();
  const bool timedOpen = timed.canClaim();
  if (timedButton) timedButton->interactable = timedOpen;
  if (timedLabel)
    timedLabel->text = timedOpen ? "Bonus: " + timed.GetReward(timed.nextSlot()).label
                                 : "Next bonus in " + clockText(timed.secondsUntilNext());
}

void RewardCalendarPanel::ClaimDaily() {
  DailyRewards::instance().ClaimPrize();
  Refresh();
}

void RewardCalendarPanel::ClaimTimed() {
  TimedRewards::instance().ClaimPrize();
  Refresh();
}

}  // namespace crank
