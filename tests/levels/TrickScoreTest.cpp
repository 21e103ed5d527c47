// Tricks named and scored through a real ride in the Free Stunts park, as the HUD shows them.
// (A flip with a half turn in one air, and the manual by its length, are ridden in the stunt
// tests.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/KVT_GameController.h"
#include "levels/StuntRide.h"
#include "riding/TrickHud.h"
#include "riding/TrickScore.h"

namespace crank {
namespace {

// N held from before the lip and let go where the flip comes round to the landing line.
bool flipOffTheKicker(test::StuntRide& ride, const TrickScore& score) {
  if (!ride.rideTo(-1.0f)) return false;
  ride.input().setKey("N", true);
  return ride.until(
      [&] {
        if (ride.flipWouldStopAt() >= -5.0f) ride.input().setKey("N", false);
        return score.tricksLanded() > 0;
      },
      8.0f);
}

TEST(Tricks, ABackFlipAndAHopAfterItAreNamedScoredAndChainedIntoACombo) {
  test::StuntRide ride(test::kFreeStuntsBigKicker);
  ASSERT_TRUE(ride.ready());
  auto* score = ride.bike->GetComponent<TrickScore>();
  auto* hud = ride.rt().FindObjectOfType<TrickHud>();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(flipOffTheKicker(ride, *score)) << "landed a trick";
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
  const TrickPoints combo = score->comboPoints();
  ride.seconds(TrickScore::kComboWindow + 0.5f);
  EXPECT_EQ(score->comboCount(), 0);
  EXPECT_EQ(score->totalScore(), combo);
}

// Hopping in place is no riding: a hundred hops, one every 1.2 s as a farmer would, score
// nothing, while every one of them leaves the ground and the bike stays where it was.
TEST(Tricks, AHundredHopsInPlaceScoreNothing) {
  test::StuntRide ride(test::kFreeStuntsBigKicker);
  ASSERT_TRUE(ride.ready());
  auto* score = ride.bike->GetComponent<TrickScore>();
  ASSERT_NE(score, nullptr);
  ride.waitForGo();
  const Vec3 from = ride.position();
  const int landings = ride.model->landingCount();
  for (int hop = 0; hop < 100; ++hop) {
    ride.input().tapKey(keys::kSpace);
    ride.seconds(1.2f);
  }
  EXPECT_GE(ride.model->landingCount() - landings, 90) << "the hops left the ground";
  EXPECT_LT(glm::length(ride.position() - from), 5.0f) << "in place";
  EXPECT_EQ(score->tricksLanded(), 0);
  EXPECT_EQ(score->totalScore(), 0);
  EXPECT_EQ(score->bestCombo(), 0);
}

// Riding on after a back flip, four hops in the combo pay 100, 50, 25 and 10 % of a hop; the
// combo names the hop once with its count, and its multiplier counts the two different tricks.
TEST(Tricks, RepeatsInOneComboPayLessEachTimeAndTheMultiplierCountsDifferentTricks) {
  test::StuntRide ride(test::kFreeStuntsBigKicker);
  ASSERT_TRUE(ride.ready());
  auto* score = ride.bike->GetComponent<TrickScore>();
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(flipOffTheKicker(ride, *score)) << "landed a trick";
  ASSERT_EQ(score->lastTrick().name, "Back flip");
  const TrickPoints flip = score->lastTrick().points;
  const TrickPoints hopShares[] = {100, 50, 25, 10};
  for (const TrickPoints paid : hopShares) {
    ride.seconds(0.3f);
    const int landed = score->tricksLanded();
    ride.input().tapKey(keys::kSpace);
    ASSERT_TRUE(ride.until([&] { return score->tricksLanded() > landed; }, 2.0f))
        << "landed the hop paying " << paid;
    EXPECT_EQ(score->lastTrick().name, "Bunny hop");
    EXPECT_EQ(score->lastTrick().points, paid);
  }
  EXPECT_EQ(score->comboCount(), 5);
  EXPECT_EQ(score->comboMultiplier(), 2);
  EXPECT_EQ(score->comboPoints(), (flip + 185) * 2);
  EXPECT_EQ(score->comboNames(), "Back flip + Bunny hop x4");
  // That much earns the park's bronze medal.
  const auto* gc = ride.rt().FindObjectOfType<KVT_GameController>();
  ASSERT_TRUE(gc && gc->currentLevelData().Medals) << "the park has score medals";
  EXPECT_GE(gc->currentLevelData().Medals->judge(static_cast<double>(score->totalScore())),
            Medal::Bronze);
}

// The combo's text names every trick once with its count and never runs past its line.
TEST(Tricks, TheComboTextCountsRepeatsAndFitsItsLine) {
  const std::vector<ComboPart> many = {
      {"Back flip + Half turn", 1, 0},         {"Bunny hop", 37, 0},     {"Side hop + Hold", 2, 0},
      {"Double front flip + Full turn", 1, 0}, {"Endless manual", 3, 0}, {"Front flip", 1, 0}};
  struct Case {
    std::vector<ComboPart> parts;
    size_t room;
    std::string text;
  } cases[] = {
      {{}, 64, ""},
      {{{"Bunny hop", 37, 0}, {"Back flip", 1, 0}}, 64, "Bunny hop x37 + Back flip"},
      {many, 50, "Back flip + Half turn + Bunny hop x37 + 4 more"},
      {many, 30, "Back flip + Half turn + 5 more"},
      {{{"Bunny hop", 5000, 0}}, 64, "Bunny hop x5000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describeCombo(c.parts, c.room), c.text);
    EXPECT_LE(describeCombo(c.parts, c.room).size(), c.room);
  }
}

}  // namespace
}  // namespace crank
