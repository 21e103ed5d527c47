/*
 * Runs the daily and the timed rewards against a clock that the test sets and moves by hand, so
 * day changes and waiting times take no real time. The fixture listens to both claim signals and
 * writes them into one list, timed slots raised by 100 to tell them apart from days. The tests
 * then move the clock, claim, and compare both the returned index and that list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Preferences.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

constexpr std::int64_t kDay = 86400;
// Taking off the remainder of 28,800 seconds leaves 1,799,971,200, a whole number of days, so
// adding hours to it gives the UTC time of day directly.
constexpr std::int64_t kMonday = 1'800'000'000 - 1'800'000'000 % kDay;  // a midnight, UTC

struct CalendarTest : ::testing::Test {
  test::TestWorld world;
  std::vector<int> claimed;
  Connection dailySub, timedSub;

  // Each test starts at 10:00 UTC. The handlers capture the fixture, and the connections are kept
  // as members so that they last as long as the test.
  void SetUp() override {
    CalendarClock::setFixed(kMonday + 10 * 3600);
    dailySub =
        DailyRewards::instance().onClaimPrize.connect([this](int d) { claimed.push_back(d); });
    timedSub = TimedRewards::instance().onClaimPrize.connect(
        [this](int s) { claimed.push_back(100 + s); });
  }
  // The reward objects are reached through instance() and hold handlers pointing into this
  // fixture, so these are taken off before it goes. The fixed clock is static too and would
  // otherwise carry over into later tests.
  void TearDown() override {
    dailySub.disconnect();
    timedSub.disconnect();
    CalendarClock::useSystemClock();
  }
};

TEST_F(CalendarTest, DefaultWeekNamesTheTwoBikeDays) {
  auto& daily = DailyRewards::instance();
  ASSERT_EQ(daily.rewards.size(), 7u);
  EXPECT_EQ(daily.GetReward(0).unit, "coins");
  EXPECT_EQ(daily.GetReward(0).reward, 100);
  EXPECT_EQ(daily.GetReward(3).unit, "car4");
  EXPECT_EQ(daily.GetReward(4).unit, "car5");
  EXPECT_EQ(daily.GetReward(7).unit, "") << "out of range gives an empty record";
  EXPECT_EQ(daily.GetReward(-1).reward, 0);
}

TEST_F(CalendarTest, OneDailyClaimPerCalendarDayAndTheWeekGoesRound) {
  auto& daily = DailyRewards::instance();
  EXPECT_EQ(daily.ClaimPrize(), 0);
  EXPECT_EQ(daily.ClaimPrize(), -1) << "same day";
  CalendarClock::advance(13 * 3600);  // 23:00, still Monday
  EXPECT_FALSE(daily.canClaim());
  CalendarClock::advance(3600);  // midnight
  EXPECT_TRUE(daily.canClaim());
  // Each pass claims first and then moves on a day, so the last one claims index 6 and leaves the
  // clock on the following day, where the count wraps to 0.
  for (int day = 1; day < 7; ++day) {
    EXPECT_EQ(daily.ClaimPrize(), day);
    CalendarClock::advance(kDay);
  }
  EXPECT_EQ(daily.ClaimPrize(), 0) << "after day 7 the calendar starts again";
  EXPECT_EQ(claimed, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(CalendarTest, AMissedDayRestartsAtDayOneAndStateSurvivesARestart) {
  auto& daily = DailyRewards::instance();
  daily.ClaimPrize();
  CalendarClock::advance(kDay);
  daily.ClaimPrize();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();  // a new run reads the stored state
  CalendarClock::advance(kDay);
  EXPECT_EQ(daily.nextDay(), 2);
  // The last claim was on the second day and the clock now stands on the fourth, so the run is
  // broken and index 2 is lost.
  CalendarClock::advance(kDay);  // skipped a day
  EXPECT_EQ(daily.nextDay(), 0);
  EXPECT_EQ(daily.ClaimPrize(), 0);
}

TEST_F(CalendarTest, DaysFollowTheLocalZone) {
  auto& daily = DailyRewards::instance();
  CalendarClock::setFixed(kMonday + 20 * 3600, 3 * 3600);  // 23:00 Monday at UTC+3
  daily.ClaimPrize();
  // Only an hour after the claim and still the same UTC day; counting days without the offset
  // would refuse this claim.
  CalendarClock::setFixed(kMonday + 21 * 3600, 3 * 3600);
  EXPECT_TRUE(daily.canClaim()) << "midnight local is a new day, though it is 21:00 in UTC";
}

TEST_F(CalendarTest, TimedRewardEveryIntervalSlotsInTurn) {
  auto& timed = TimedRewards::instance();
  EXPECT_TRUE(timed.canClaim());
  EXPECT_EQ(timed.ClaimPrize(), 0);
  EXPECT_EQ(timed.secondsUntilNext(), timed.intervalSeconds);
  // One second short of the interval is refused and the full interval is accepted, which pins the
  // limit as inclusive.
  CalendarClock::advance(timed.intervalSeconds - 1);
  EXPECT_EQ(timed.ClaimPrize(), -1);
  EXPECT_EQ(timed.secondsUntilNext(), 1);
  CalendarClock::advance(1);
  EXPECT_EQ(timed.ClaimPrize(), 1);
  CalendarClock::advance(-10 * kDay);  // clock set back
  EXPECT_FALSE(timed.canClaim());
  // Undoes the ten days back and adds one interval, so the clock stands exactly one interval after
  // the claim of slot 1.
  CalendarClock::advance(10 * kDay + timed.intervalSeconds);
  EXPECT_EQ(timed.ClaimPrize(), 2);
  CalendarClock::advance(timed.intervalSeconds);
  EXPECT_EQ(timed.ClaimPrize(), 0);
  EXPECT_EQ(claimed, (std::vector<int>{100, 101, 102, 100}));
}

// Values a damaged or hand-edited preferences file may hold: none is a claim time, so the
// bonus is open, and none overflows the time arithmetic.
TEST_F(CalendarTest, ALastClaimOutsideTheCalendarCountsAsNoClaim) {
  auto& timed = TimedRewards::instance();
  for (const char* last : {"-9223372036854775808", "9223372036854775807", "-1", "253402300800", "12abc", " 5"}) {
    SCOPED_TRACE(last);
    Preferences::SetString(TimedRewards::kLastClaimKey, last);
    EXPECT_TRUE(timed.canClaim());
    EXPECT_EQ(timed.secondsUntilNext(), 0);
  }
  // The fixture's clock stands at 10:00, so this claim is 60 seconds old and that much of the
  // interval has passed.
  Preferences::SetString(TimedRewards::kLastClaimKey, std::to_string(kMonday + 10 * 3600 - 60));
  EXPECT_EQ(timed.secondsUntilNext(), timed.intervalSeconds - 60) << "a real claim a minute ago still counts";
}

}  // namespace
}  // namespace crank
