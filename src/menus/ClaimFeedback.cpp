/*
 * Listens to the daily and timed reward signals and turns each claim into a note and a running
 * coin count. Both signals end in paid, which starts two independent timers: Update advances them,
 * and LateUpdate writes the coin text and remembers the balance for the next claim. The timers use
 * unscaled time, so a time scale of zero does not stop them.
 */
#include "menus/ClaimFeedback.h"

#include <algorithm>

#include "core/SaveData.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Widgets.h"

namespace crank {
namespace {

int balanceNow() { return SaveData::Instance() ? SaveData::Instance()->Coins : 0; }

std::string payment(const Reward& r) {
  return r.reward > 0 ? "+" + std::to_string(r.reward) + " coins" : r.label + " is yours!";
}

}  // namespace

void ClaimFeedback::OnEnable() {
  balance_ = balanceNow();
  daily_ = DailyRewards::instance().onClaimPrize.connect([this](int day) {
    // The signal's day counts from zero, so day 2 reads "Day 3".
    paid("Day " + std::to_string(day + 1) + ": " + payment(DailyRewards::instance().GetReward(day)));
  });
  timed_ = TimedRewards::instance().onClaimPrize.connect(
      [this](int slot) { paid("Bonus: " + payment(TimedRewards::instance().GetReward(slot))); });
  showNote(false);
}

// The handlers capture this component, so they are disconnected while it is disabled; OnEnable
// joins them again.
void ClaimFeedback::OnDisable() {
  daily_.disconnect();
  timed_.disconnect();
}

void ClaimFeedback::paid(const std::string& what) {
  // The payment may come before or after this handler: the count starts from last frame's
  // balance and runs to whatever the balance is while it counts.
  countFrom_ = std::min(balance_, balanceNow());
  // Zero starts the count, since a negative value means that none is running.
  counted_ = 0.0f;
  noteLeft_ = noteSeconds;
  if (note) note->text = what;
  showNote(true);
}

void ClaimFeedback::showNote(bool on) {
  if (note) note->gameObject().SetActive(on);
  if (GameObject* h = hint.get()) h->SetActive(!on);
}

void ClaimFeedback::Update() {
  const float dt = Time::unscaledDeltaTime();
  // The note is hidden only in the frame where the time runs out; after that the first test fails
  // and the objects are left alone.
  if (noteLeft_ > 0.0f && (noteLeft_ -= dt) <= 0.0f) showNote(false);
  if (counted_ >= 0.0f) counted_ += dt;
}

void ClaimFeedback::LateUpdate() {
  const int target = balanceNow();
  balance_ = target;
  if (counted_ < 0.0f || !coins) return;
  // Ends the count when its time is up or when there is nothing to count up to, such as a prize
  // without coins or coins spent meanwhile.
  if (counted_ >= countSeconds || target <= countFrom_) {
    counted_ = -1.0f;
    coins->text = std::to_string(target);
    return;
  }
  // Quick at first, slowing into the new balance.
  const float t = counted_ / countSeconds;
  // Halfway through, t = 0.5 gives 0.75, so a count from 100 to 400 shows 325.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  coins->text = std::to_string(countFrom_ + static_cast<int>(static_cast<float>(target - countFrom_) * eased));
}

}  // namespace crank
