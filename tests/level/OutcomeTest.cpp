/*
 * Checks what completing or skipping a level does to coins, progress, flags and panels. A test
 * defines the level, starts it, sets the clock and completes it. The band reward and level bonus
 * are paid at once, while the panel, the previous level's flag and the analytics event follow from
 * a delayed routine, which is why many checks come in two groups around world.seconds. Save data
 * survives a new start, and the tests of repeated completions build on that.
 */
#include "GamePlayFixture.h"

namespace crank {
namespace {

using test::GamePlayFixture;

// Bounds are percentages of the level time still left, and both ends belong to the band.
const std::vector<Reward_Data> kTwoBands{{0, 49, {{RewardTypes::Coins, 100}}}, {50, 100, {{RewardTypes::Coins, 300}}}};

struct Outcome : GamePlayFixture {
  // 66 levels reach from Career through Mega Ramp, 56 to 65, to the first Free Stunts level.
  Outcome() { tableSize = 66; playableLevels = 66; }
  // Completes the level's only objective with `left` seconds on the clock.
  void completeWith(float left) {
    // The clock is set right before completing, so no frame can run it down and the percentage is
    // exact.
    gc->LevelTime = left;
    GameManager::Instance().TaskComplete();
  }
};

TEST_F(Outcome, FirstCompletionPaysTheMatchingBandOnceAndMarksBothFlags) {
  defs[5] = test::level(5, 1, 60, true, kTwoBands);
  start(1, 5);
  save().Level = 5;
  completeWith(45.0f);
  // 45 of 60 seconds is 75 %, which falls in the second band. The level bonus is 100 times the
  // number within the mode, so level 5 adds 500.
  EXPECT_EQ(save().Coins, 800) << "500 level bonus + 300 of the 50-100 band";
  EXPECT_EQ(ui.coins->text, "300");
  EXPECT_EQ(ui.bonus->text, "500");
  EXPECT_EQ(ui.total->text, "800");
  EXPECT_TRUE(save().LevleReward[5]);
  EXPECT_FALSE(save().LevleReward[4]) << "the outcome routine marks it";
  EXPECT_EQ(save().Level, 6) << "raised at the start of the outcome";
  world.seconds(1.6);
  EXPECT_TRUE(save().LevleReward[4]);
  EXPECT_TRUE(shown(ui.complete));
  EXPECT_TRUE(shown(ui.stars));
  EXPECT_FALSE(shown(ui.iconad));
  // Event names count levels from 0, so level 5 reports as 4.
  EXPECT_EQ(analyticsEvents().back(), "level4completed");

  // Again, faster: nothing paid, and the ad slot shows.
  start(1, 5);
  // 59 of 60 seconds is 98 %, again in a band that pays, so it is the paid flag that holds the
  // coins back.
  completeWith(59.0f);
  EXPECT_EQ(save().Coins, 800);
  EXPECT_EQ(save().Level, 6);
  world.seconds(1.6);
  EXPECT_TRUE(shown(ui.complete));
  EXPECT_TRUE(shown(ui.iconad));
}

TEST_F(Outcome, BandsMatchWholePercentagesCutTowardZero) {
  struct Case {
    const char* what;
    int mode, levelInMode, seconds;
    bool timed;
    float left;
    std::vector<Reward_Data> bands;
    int coins;
  };
  // The expected coins are band plus bonus: 749 of 1000 seconds is 74.9 %, cut to 74, so the
  // second band pays 10 on top of 500. When no band matches, the level bonus is withheld as well
  // and the total is 0.
  const std::vector<Case> cases{
      {"exactly MinTime pays", 1, 5, 60, true, 45.0f, {{75, 100, {{RewardTypes::Coins, 300}}}}, 800},
      {"74.9 % counts as 74", 1, 5, 1000, true, 749.0f, {{75, 100, {{RewardTypes::Coins, 300}}}, {0, 74, {{RewardTypes::Coins, 10}}}}, 510},
      {"untimed is 100 %", 1, 5, 60, false, 60.0f, {{0, 99, {{RewardTypes::Coins, 300}}}, {100, 100, {{RewardTypes::Coins, 20}}}}, 520},
      {"no band matches", 1, 5, 60, true, 10.0f, {{50, 100, {{RewardTypes::Coins, 300}}}}, 0},
      {"Career 12 bonus", 1, 12, 60, true, 30.0f, {{0, 100, {{RewardTypes::Coins, 250}}}}, 1450},
      {"Mega Ramp 3 bonus", 2, 3, 60, true, 30.0f, {{0, 100, {{RewardTypes::Coins, 250}}}}, 550},
      {"only the first Coins entry of the first matching band",
       1, 2, 60, true, 30.0f,
       {{0, 100, {{RewardTypes::Other, 50}, {RewardTypes::Coins, 40}, {RewardTypes::Coins, 70}}}, {0, 100, {{RewardTypes::Coins, 900}}}},
       240},
      {"a level time of 0 is 0 %", 1, 5, 0, false, 0.0f, {{0, 0, {{RewardTypes::Coins, 5}}}}, 505},
      {"Mega Ramp 10 pays its band on its first completion", 2, 10, 60, true, 30.0f, {{0, 100, {{RewardTypes::Coins, 250}}}}, 1250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs empty coins and clear flags, or an earlier case on the same level would
    // block its payment.
    freshProgress();
    const int number = c.mode == 2 ? 55 + c.levelInMode : c.levelInMode;
    defs[number] = test::level(number, 1, c.seconds, c.timed, c.bands);
    start(c.mode, c.levelInMode);
    completeWith(c.left);
    EXPECT_EQ(save().Coins, c.coins);
    // The flags run from index 0 to 64. Mega Ramp 10 has table number 65, one past the end, and
    // must not make the list grow.
    EXPECT_EQ(save().LevleReward.size(), 65u);
    world.seconds(1.6);
    EXPECT_EQ(analyticsEvents().back(), "level" + std::to_string(number - 1) + "completed");  // level11completed
  }
  // The entries are walked in order until the first Coins entry: the Other entry is logged but
  // adds nothing, 40 is paid, and 70 is not reached.
  EXPECT_TRUE(world.log().contains("Reward # 0-> 50 Other"));
  EXPECT_TRUE(world.log().contains("Reward # 1-> 40 Coins"));
  EXPECT_FALSE(world.log().contains("Reward # 2-> 70 Coins"));
}

TEST_F(Outcome, ACompletionThatMatchedNoBandCanStillPayLater) {
  defs[5] = test::level(5, 1, 60, true, {{50, 100, {{RewardTypes::Coins, 300}}}});
  start(1, 5);
  // 10 of 60 seconds is 16 %, below the only band.
  completeWith(10.0f);
  world.seconds(1.6);
  EXPECT_EQ(save().Coins, 0);
  // Flag 4 says that level 5 was completed, flag 5 that its reward was paid. Flag 5 stays clear
  // here, which lets the later run at 83 % collect 300 + 500.
  EXPECT_TRUE(save().LevleReward[4]);
  EXPECT_FALSE(save().LevleReward[5]);
  start(1, 5);
  completeWith(50.0f);
  EXPECT_EQ(save().Coins, 800);
}

TEST_F(Outcome, TheLastPlayableLevelPaysTheFinalBonusOnEveryCompletion) {
  playableLevels = 3;
  defs[3] = test::level(3, 1, 60, true, {{0, 100, {{RewardTypes::Coins, 100}}}});
  start(1, 3);
  completeWith(30.0f);
  // This is the bonus of 300 and the band's 100; the final 1000 is added only after the win delay.
  EXPECT_EQ(save().Coins, 400);
  world.seconds(1.01);
  EXPECT_TRUE(shown(ui.final));
  EXPECT_FALSE(shown(ui.complete));
  EXPECT_EQ(save().Coins, 1400);
  EXPECT_EQ(analyticsEvents().back(), "level2completed");
  world.seconds(0.52);
  // The stop comes about half a second after the panel. The next start has to lift it, or the
  // second completion's delay would not run out.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AudioListener::pause());

  start(1, 3);
  completeWith(30.0f);
  world.seconds(1.6);
  EXPECT_EQ(save().Coins, 2400) << "no band reward the second time, the 1000 again";
  EXPECT_FALSE(shown(ui.complete));

  // The next-level command does nothing on it.
  gc->NextLevel();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
  EXPECT_FALSE(shown(ui.loading));
}

TEST_F(Outcome, SkipMarksThePreviousLevelsFlagAndAdvancesProgress) {
  defs[3] = test::level(3);
  start(1, 3);
  save().Level = 3;
  GameManager::Instance().GameLoose(0);
  world.seconds(1);
  ASSERT_TRUE(shown(ui.failed));
  // True asks for the skip and false for the doubled reward; RewardedVideoCompleted then carries
  // out whichever was asked for last. The test calls it in place of a finished video.
  gc->ShowVideo(true);
  gc->RewardedVideoCompleted();
  EXPECT_EQ(save().Level, 4);
  EXPECT_TRUE(save().LevleReward[2]);
  // The skipped level's own paid flag stays clear, because a skip pays no reward.
  EXPECT_FALSE(save().LevleReward[3]);
  EXPECT_FALSE(shown(ui.failed));
  EXPECT_TRUE(shown(ui.complete));
  EXPECT_TRUE(shown(ui.stars));
  EXPECT_FALSE(shown(ui.skip));
  EXPECT_FALSE(shown(ui.dbl)) << "a skipped level has no reward to double";

  // Mega Ramp skips raise their own counter; Free Stunts flags (past 64) are left alone.
  start(2, 4);
  // Mega Ramp 4 is table number 59, so the flag of the level before it is 58.
  save().megaramp_level = 4;
  gc->SkipLevel();
  EXPECT_EQ(save().megaramp_level, 5);
  EXPECT_TRUE(save().LevleReward[58]);
  start(3, 1);
  gc->SkipLevel();
  // Free Stunts 1 is number 66, whose previous flag would be index 65, just outside the list.
  EXPECT_EQ(save().LevleReward.size(), 65u);
}

TEST_F(Outcome, DoubleRewardPaysTheFirstBandsFirstEntryOnceAndThePanelAddsItUp) {
  // 30 of 60 seconds is 50 %, so the ride is paid from the second band: 50 + 200. The video pays
  // the first band's 200 even though that band did not match.
  defs[2] = test::level(2, 1, 60, true, {{90, 100, {{RewardTypes::Coins, 200}}}, {0, 89, {{RewardTypes::Coins, 50}}}});
  start(1, 2);
  completeWith(30.0f);
  EXPECT_EQ(save().Coins, 250);
  world.seconds(1.6);
  ASSERT_TRUE(shown(ui.complete));
  gc->ShowVideo(false);
  gc->RewardedVideoCompleted();
  EXPECT_EQ(ui.coins->text, "250") << "the ride's 50 and the video's 200";
  EXPECT_EQ(ui.bonus->text, "200");
  EXPECT_EQ(ui.total->text, "450") << "the whole rise of the balance";
  EXPECT_EQ(save().Coins, 450);
  EXPECT_FALSE(shown(ui.dbl));
  gc->RewardedVideoCompleted();
  EXPECT_EQ(save().Coins, 450) << "one double per completion";
}

TEST_F(Outcome, PausingDuringTheDelayHoldsThePanelBack) {
  defs[2] = test::level(2);
  start(1, 2);
  completeWith(30.0f);
  gc->PauseGame();
  // Five seconds is well beyond the 1 second delay, so the panel could stay hidden only because
  // the delay stands still while paused.
  world.seconds(5);
  EXPECT_FALSE(shown(ui.complete));
  gc->ResumeGame();
  world.seconds(1.05);
  EXPECT_TRUE(shown(ui.complete));
}

}  // namespace
}  // namespace crank
