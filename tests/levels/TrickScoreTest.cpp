// Tricks named and scored through a real ride in the Free Stunts park, as the HUD shows them.
// (A flip with a half turn in one air, and the manual by its length, are ridden in the stunt
// tests.)

#include <gtest/gtest.h>

#include "levels/StuntRide.h"
#include "riding/TrickHud.h"
#include "riding/TrickScore.h"

namespace crank {
namespace {

TEST(Tricks, ABackFlipAndAHopAfterItAreNamedScoredAndChainedIntoACombo) {
  test::StuntRide ride(test::kFreeStuntsBigKicker);
  ASSERT_TRUE(ride.ready());
  auto* score = ride.bike->GetComponent<TrickScore>();
  auto* hud = ride.rt().FindObjectOfType<TrickHud>();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(hud, nullptr);
  // N held from before the lip and let go where the flip comes round to the landing line.
  ASSERT_TRUE(ride.rideTo(-1.0f));
  ride.input().setKey("N", true);
  ASSERT_TRUE(ride.until([&] {
    if (ride.flipWouldStopAt() >= -5.0f) ride.input().setKey("N", false);
    return score->tricksLanded() > 0;
  }, 8.0f)) << "landed a trick";
  EXPECT_EQ(score->lastTrick().name, "Back flip");
  EXPECT_EQ(score->lastTrick().points, score->lastTrick().sketchy ? 500 : 1000);
  ride.frames(1);
  EXPECT_NE(hud->trickText->text.find("BACK FLIP"), std::string::npos) << hud->trickText->text;
  ASSERT_TRUE(hud->scoreCard->activeSelf()) << "Free Stunts shows a running score";
  EXPECT_EQ(hud->scoreText->text, "SCORE " + std::to_string(score->lastTrick().points));

  // A bunny hop straight after: a combo of two.
  ride.seconds(0.3f);
  ride.input().tapKey(keys::kSpace);
  ASSERT_TRUE(ride.until([&] { return score->tricksLanded() > 1; }, 3.0f)) << "landed the hop";
  EXPECT_EQ(score->lastTrick().name, "Bunny hop");
  EXPECT_EQ(score->comboCount(), 2);
  ride.frames(1);
  EXPECT_NE(hud->comboText->text.find("COMBO x2"), std::string::npos) << hud->comboText->text;
  EXPECT_EQ(score->bestComboNames(), "Back flip + Bunny hop");
  EXPECT_NE(hud->bestComboText->text.find("Best combo: Back flip + Bunny hop"), std::string::npos);

  // The combo banks once the window has passed; the score keeps it.
  const int combo = score->comboPoints();
  ride.seconds(TrickScore::kComboWindow + 0.5f);
  EXPECT_EQ(score->comboCount(), 0);
  EXPECT_EQ(score->totalScore(), combo);
}

}  // namespace
}  // namespace crank
