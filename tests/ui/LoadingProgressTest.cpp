/*
 * Checks the arithmetic that turns load progress and waiting time into a bar value and a
 * percentage label.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"
#include "ui/LoadingProgress.h"

namespace crank {
namespace {

TEST(LoadingProgress, BarFillsFromNinetyPercentWhileTheLabelKeepsItsNumber) {
  test::TestWorld world;
  Slider* bar = nullptr;
  Text* label = nullptr;
  world.load("s", [&](Runtime& rt) {
    bar = &rt.CreateObject("fillbar").AddComponent<Slider>();
    label = &rt.CreateObject("progress_text").AddComponent<Text>();
  });
  struct Case {
    float progress, bar;
    const char* label;
  };
  // The label drops the fraction, so 0.456 reads 45%. At 0.9 the bar is already full while the
  // label still says 90%.
  for (Case c : {Case{0.456f, 0.456f, "45%"}, Case{0.899f, 0.899f, "89%"}, Case{0.9f, 1.0f, "90%"},
                 Case{1.0f, 1.0f, "100%"}, Case{0.0f, 0.0f, "0%"}}) {
    showLoadProgress(c.progress, bar, label);
    EXPECT_FLOAT_EQ(bar->value(), c.bar) << c.progress;
    EXPECT_EQ(label->text, c.label) << c.progress;
  }
}

TEST(LoadingProgress, AWaitThenALoadFillOneBarInTurn) {
  struct Case {
    float waited, load, share;
  };
  // The wait fills the first 0.7 and the load the remaining 0.3: a full wait and half a load give
  // 0.7 + 0.15 = 0.85. A wait above 1 and a load below 0 are clamped, which leaves 0.7.
  for (Case c : {Case{0.0f, 0.0f, 0.0f}, Case{0.5f, 0.0f, 0.35f}, Case{1.0f, 0.0f, 0.7f}, Case{1.0f, 0.5f, 0.85f},
                 Case{1.0f, 1.0f, 1.0f}, Case{2.0f, -1.0f, 0.7f}})
    EXPECT_FLOAT_EQ(waitThenLoadProgress(c.waited, c.load), c.share) << c.waited << " " << c.load;
}

}  // namespace
}  // namespace crank
