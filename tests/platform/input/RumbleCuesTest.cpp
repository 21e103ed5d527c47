/*
 * Feeds a sequence of bike states to RumbleCues and checks when a shake comes back and how strong
 * it is. The object remembers the previous state, so the order of the steps matters: a shake
 * answers a change, such as a higher landing count or a new crash, and not a state that merely
 * continues.
 */
#include <gtest/gtest.h>

#include "platform/input/RumbleCues.h"

namespace crank {
namespace {

TEST(RumbleCues, ShakesOnACrashAndOnHardLandingsOnly) {
  RumbleCues cues;
  BikeFeel bike{7, false, 0, false, 0.0f};
  EXPECT_FALSE(cues.step(bike)) << "a new bike does not shake";

  struct Step {
    const char* what;
    bool crashed;
    int landings;
    bool sketchy;
    float flight;
    bool shakes;
  } steps[] = {
      {"riding along", false, 0, false, 0.0f, false},
      {"a hop lands clean", false, 1, false, 0.4f, false},
      {"a long jump lands clean", false, 2, false, 1.3f, true},
      {"nothing new", false, 2, false, 1.3f, false},
      {"a short hop lands with a wobble", false, 3, true, 0.35f, true},
      {"the bike goes down", true, 3, true, 0.35f, true},
      {"it lies there", true, 3, true, 0.35f, false},
      {"a crash landing is the crash's shake", true, 4, false, 1.5f, false},
      {"back up", false, 4, false, 1.5f, false},
  };
  // The landing count going from 1 to 2 after a 1.3 s flight shakes; the same values a step later
  // do not.
  for (const Step& s : steps) {
    bike.crashed = s.crashed, bike.landings = s.landings, bike.sketchy = s.sketchy, bike.flightSeconds = s.flight;
    EXPECT_EQ(cues.step(bike).has_value(), s.shakes) << s.what;
  }

  // A reloaded scene brings a new bike whose counts start again.
  EXPECT_FALSE(cues.step({8, true, 0, false, 0.0f}));
  EXPECT_FALSE(cues.step({0, false, 0, false, 0.0f})) << "no bike, no shake";
}

TEST(RumbleCues, ACrashShakesHarderThanALanding) {
  RumbleCues cues;
  // The first sight of a bike gives no shake, so it is introduced before the landing is tested.
  cues.step({1, false, 0, false, 0});
  const auto landing = cues.step({1, false, 1, false, 2.5f});
  // The landing count stays at 1, so this shake can come only from the crash.
  const auto crash = cues.step({1, true, 1, false, 2.5f});
  ASSERT_TRUE(landing && crash);
  EXPECT_GT(crash->low, landing->low);
  EXPECT_GT(crash->milliseconds, landing->milliseconds);
}

}  // namespace
}  // namespace crank
