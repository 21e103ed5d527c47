// Career 1 ridden twice by the riding bot, as a player would ride it again: the first ride sets
// the records, the second is measured against them at every checkpoint and gate, and the
// complete panel's ride card tells the time, the medal, the best and the splits.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/Autoplay.h"
#include "core/RideRecords.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "riding/RideRecordHud.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

std::filesystem::path sourceDir() {
  const char* env = std::getenv("CRANKSET_SOURCE_DIR");
  return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

struct Seen {
  std::vector<std::string> splitsShown;  // the split beside the clock, each time it came up
  std::vector<Color> splitColors;
  std::string medal, time, best;
  std::vector<std::string> cardLines;
};

Seen rideCareerOne(const test::TestWorld& world, app::AutoplayResult& result) {
  app::ProgramOptions o;
  o.headless = true;
  o.dataDir = world.dataDir().string();
  o.assetsDir = (sourceDir() / "assets").string();
  o.mode = 1;
  o.level = 1;
  Seen seen;
  bool shownBefore = false;
  std::ostringstream out;
  result = app::rideWithBot(o, out, [&](Runtime& rt) {
    const auto* hud = rt.FindObjectOfType<RideRecordHud>();
    if (!hud) return;
    const bool shown = hud->splitCard && hud->splitCard->activeInHierarchy();
    if (shown && !shownBefore) {
      seen.splitsShown.push_back(hud->splitText->text);
      seen.splitColors.push_back(hud->splitText->color);
    }
    shownBefore = shown;
    if (hud->rideCard && hud->rideCard->activeInHierarchy()) {
      seen.medal = hud->medalText->text;
      seen.time = hud->timeText->text;
      seen.best = hud->bestText->text;
      seen.cardLines.clear();
      for (const auto& line : hud->splitLines)
        if (line->gameObject().activeSelf()) seen.cardLines.push_back(line->text);
    }
  });
  return seen;
}

TEST(RideRecords, CareerOneRiddenTwiceShowsSplitsAgainstTheFirstAndTheMedal) {
  test::TestWorld world;  // a fresh data directory
  app::AutoplayResult first, second;
  const Seen one = rideCareerOne(world, first);
  ASSERT_TRUE(first.completed) << first.outcome;
  EXPECT_TRUE(one.splitsShown.empty()) << "nothing to beat on the first ride";
  EXPECT_EQ(one.medal, "GOLD") << "the bot's own ride earns the gold it was set from";
  EXPECT_EQ(one.time, "Time " + RideRecordHud::clockText(first.rideSeconds));
  EXPECT_EQ(one.best, "First finish!");
  ASSERT_EQ(first.splits.size(), 2u) << "the checkpoint and the gate";
  EXPECT_EQ(one.cardLines,
            (std::vector<std::string>{"Split 1  " + RideRecordHud::clockText(first.splits[0]),
                                      "Finish " + RideRecordHud::clockText(first.splits[1])}));

  DataDir::set(world.dataDir());
  const RideRecords records = RideRecords::load();
  const LevelRecord* kept = records.find(1);
  ASSERT_NE(kept, nullptr);
  EXPECT_NEAR(*kept->bestTime, first.rideSeconds, 0.001);
  EXPECT_EQ(kept->medal, Medal::Gold);

  const Seen two = rideCareerOne(world, second);
  ASSERT_TRUE(second.completed) << second.outcome;
  // The same bot on the same track rides the same ride: level at every split, which is not behind.
  EXPECT_EQ(two.splitsShown, (std::vector<std::string>{"-0.0 s", "-0.0 s"}));
  for (const Color& c : two.splitColors) EXPECT_GT(c.g, c.r) << "green: not behind";
  EXPECT_EQ(two.best, "Best " + RideRecordHud::clockText(*kept->bestTime));
  ASSERT_EQ(two.cardLines.size(), 2u);
  EXPECT_NE(two.cardLines[1].find("-0.0 s"), std::string::npos) << two.cardLines[1];
}

// Ahead is green and behind is red, by the tenth; a tie is not behind.
TEST(RideRecords, SplitsReadAheadGreenAndBehindRed) {
  struct Case {
    double delta;
    const char* text;
    bool ahead;
  } cases[] = {{-1.34, "-1.3 s", true},
               {0.0, "-0.0 s", true},
               {0.76, "+0.8 s", false},
               {65.0, "+65.0 s", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(RideRecordHud::deltaText(c.delta), c.text);
    const Color color = RideRecordHud::deltaColor(c.delta);
    EXPECT_EQ(color.g > color.r, c.ahead) << c.delta;
  }
  EXPECT_EQ(RideRecordHud::clockText(41.25), "41.2 s");
  EXPECT_EQ(RideRecordHud::clockText(65.3), "1:05.3");
}

}  // namespace
}  // namespace crank
