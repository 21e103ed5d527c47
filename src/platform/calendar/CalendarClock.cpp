/*
 * Answers from a ClockState held by the current Runtime: while its fixed flag is set, time and UTC
 * offset come from that record, otherwise from the system clock and the local zone.
 */
#include "platform/calendar/CalendarClock.h"

#include <chrono>
#include <ctime>
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

struct ClockState {
  bool fixed = false;
  std::int64_t now = 0;
  int offset = 0;
};

ClockState& state() { return Runtime::current().service<ClockState>(); }

// Rounds down where C++ division rounds towards zero: -1 / 86400 is 0, but the second before 1970
// belongs to day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::int64_t CalendarClock::now() {
  if (state().fixed) return state().now;
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t CalendarClock::dayNumber(std::int64_t t) {
  std::int64_t offset = state().offset;
  // The offset is looked up for t itself, so daylight saving counts as it stood then.
  if (!state().fixed) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm local{};
    if (localtime_r(&tt, &local)) offset = local.tm_gmtoff;
  }
  return floorDiv(t + offset, 86400);
}

void CalendarClock::setFixed(std::int64_t t, int utcOffsetSeconds) {
  state() = {true, t, utcOffsetSeconds};
}

void CalendarClock::advance(std::int64_t seconds) {
  if (state().fixed) state().now += seconds;
}

void CalendarClock::useSystemClock() { state() = ClockState{}; }

bool CalendarClock::fixed() { return state().fixed; }

}  // namespace crank
