#pragma once
// The reward calendar's clock: the system's wall clock, or a fixed time that tests and tools
// set and move. Calendar days are counted in the player's time zone.

#include <cstdint>

namespace crank {

class CalendarClock {
 public:
  // Seconds since 1970-01-01 00:00 UTC.
  static std::int64_t now();
  // Whole days since 1970-01-01 in local time, for a time given as above.
  static std::int64_t dayNumber(std::int64_t secondsSinceEpoch);
  static std::int64_t today() { return dayNumber(now()); }

  // A fixed clock with a fixed UTC offset, so that days do not depend on the machine's zone.
  static void setFixed(std::int64_t secondsSinceEpoch, int utcOffsetSeconds = 0);
  static void advance(std::int64_t seconds);  // moves a fixed clock
  static void useSystemClock();
  static bool fixed();
};

}  // namespace crank
