#include "app/window/ui/TextFit.h"
#include "app/window/ui/TextFitCache.h"

#include <gtest/gtest.h>

#include <string>

namespace crank::app {
namespace {

// Every character half the font size wide.
float halfEm(float size, const std::string& line) { return 0.5f * size * static_cast<float>(line.size()); }

struct FitCase {
  const char* what;
  std::string text;
  float size, width, height;
  float wantSize;  // 0: any size below the wanted one
  std::vector<std::string> wantLines;
};

TEST(TextFit, TakesTheLargestSizeThatFitsAndKeepsALabelsLinesWhole) {
  const FitCase cases[] = {
      {"fits as asked", "Play", 20, 100, 30, 20, {"Play"}},
      {"a sentence wraps at the size asked", "ride to the gate", 20, 100, 60, 20, {"ride to", "the gate"}},
      // At 20 the label would fit only as three lines; it shrinks until its two stay whole.
      {"a label shrinks before it breaks", "Day 7\n1000 coins", 20, 90, 200, 0, {"Day 7", "1000 coins"}},
      // Nothing fits even at the smallest share: the smallest size is what is left.
      {"too long for the box", "unbreakable", 20, 10, 10, 0, {"unbreakable"}},
  };
  for (const FitCase& c : cases) {
    const FittedText t = TextFit::fit(halfEm, c.text, c.size, c.width, c.height);
    EXPECT_EQ(t.lines, c.wantLines) << c.what;
    if (c.wantSize > 0) {
      EXPECT_FLOAT_EQ(t.size, c.wantSize) << c.what;
    } else {
      EXPECT_LT(t.size, c.size) << c.what;
      EXPECT_GE(t.size, c.size * TextFit::kSmallestShare - 1e-3f) << c.what;
    }
  }
  // The label's size is the largest step at which "1000 coins" fits 90 px: no larger step does.
  const FittedText label = TextFit::fit(halfEm, "Day 7\n1000 coins", 20, 90, 200);
  EXPECT_LE(halfEm(label.size, "1000 coins"), 90.0f);
  EXPECT_GT(halfEm(label.size / 0.92f, "1000 coins"), 90.0f);
}

// A text is fitted once while it and its box stay the same; a new text, box or font fits anew.
TEST(TextFit, TheCacheFitsATextOnceUntilItOrItsBoxChanges) {
  int measured = 0;
  const TextFit::Measure counting = [&](float size, const std::string& line) {
    ++measured;
    return halfEm(size, line);
  };
  TextFitCache cache;
  const int fontA = 0, fontB = 0;
  const FittedLines& first = cache.fit(&fontA, counting, "ride to the gate", 20, 100, 60);
  EXPECT_EQ(first.text.lines, TextFit::fit(halfEm, "ride to the gate", 20, 100, 60).lines);
  ASSERT_EQ(first.widths.size(), 2u);
  EXPECT_FLOAT_EQ(first.widths[1], halfEm(20, "the gate"));
  const int afterFirst = measured;
  for (int frame = 0; frame < 10; ++frame)
    cache.fit(&fontA, counting, "ride to the gate", 20, 100, 60);
  EXPECT_EQ(measured, afterFirst) << "ten more frames of the same text measured nothing";
  cache.fit(&fontA, counting, "ride to the gate", 20, 60, 60);
  cache.fit(&fontB, counting, "ride to the gate", 20, 100, 60);
  cache.fit(&fontA, counting, "ride to the finish", 20, 100, 60);
  EXPECT_EQ(cache.entries(), 4u);
  // A clock's text is new every second: the cache stays bounded.
  for (int second = 0; second < 1000; ++second)
    cache.fit(&fontA, halfEm, std::to_string(second), 20, 100, 60);
  EXPECT_LE(cache.entries(), TextFitCache::kMostEntries);
}

}  // namespace
}  // namespace crank::app
