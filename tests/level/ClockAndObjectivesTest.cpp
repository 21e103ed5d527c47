/*
 * Plays one level in the fixture's scene and checks how an attempt ends: by the clock, by
 * finishing the objectives or by a reported loss. Each test puts a definition in defs, calls
 * start() to build the scene and run its first frame, then drives GameManager and moves time on
 * with world.seconds(). The outcome is read from panels, labels, logs and timeScale. Definitions
 * have to be set before start(), because the build turns them into the level table.
 */
#include "GamePlayFixture.h"

namespace crank {
namespace {

using test::GamePlayFixture;

struct Clock : GamePlayFixture {};

TEST_F(Clock, TwentySecondLevelTurnsRedAtFifteenAndIsLostAtZero) {
  defs[2] = test::level(2, 1, 20);
  // The first clock step runs within this frame, so the label is at 00:19 before any waiting. Four
  // more seconds leave 20 - 5 = 15, where the label is red and the countdown sound is on.
  start(1, 2);  // first step
  world.seconds(4);  // steps 2 to 5
  EXPECT_EQ(ui.timerText->text, "00:15");
  EXPECT_EQ(ui.timerText->color, Color::red());
  EXPECT_TRUE(shown(ui.countDown));
  EXPECT_EQ(GameManager::Instance().GameStatus, "");

  world.seconds(14);  // step 19
  EXPECT_EQ(ui.timerText->text, "00:01");
  EXPECT_EQ(GameManager::Instance().GameStatus, "");
  world.seconds(1);  // step 20
  EXPECT_EQ(ui.timerText->text, "00:00");
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_FALSE(shown(ui.countDown));
  EXPECT_EQ(AudioLog::count("level_failed"), 1);
  EXPECT_FALSE(shown(ui.music)) << "music stops on a loss";

  // A clock still running would take three more steps here. The log count of 0 also shows that the
  // loss was not reported a second time.
  world.seconds(3);
  EXPECT_EQ(ui.timerText->text, "00:00") << "the outcome stopped the clock";
  EXPECT_EQ(world.log().count("Game loose being called multiple times !"), 0);
}

TEST_F(Clock, APausedClockFreezesAndNeverLoses) {
  defs[2] = test::level(2, 1, 20);
  start(1, 2);
  GameManager::Instance().PauseTimer();
  EXPECT_TRUE(gc->TimerPaused);
  // Thirty seconds is more than the 19 left, so a clock that kept counting behind a frozen label
  // would have lost by now. After resuming, one second takes one step, from 00:19 to 00:18, with
  // no catching up.
  world.seconds(30);
  EXPECT_EQ(ui.timerText->text, "00:19");
  EXPECT_EQ(GameManager::Instance().GameStatus, "");
  GameManager::Instance().ResumeTimer();
  world.seconds(1);
  EXPECT_EQ(ui.timerText->text, "00:18");
}

TEST_F(Clock, ThreeObjectivesAreDoneInOrderThenTheLevelCompletes) {
  defs[3] = test::level(3, 3, 120);
  start(1, 3);
  // This refers into the level table of the current controller, so no reload may come before its
  // last use.
  const auto& o = gc->currentLevelData().Objectives;
  auto& gm = GameManager::Instance();

  gm.TaskComplete();
  EXPECT_FALSE(shown(o[0].FinishPoint));
  EXPECT_TRUE(shown(o[1].FinishPoint));
  EXPECT_EQ(ui.instruction->text, "Objective 2");
  EXPECT_EQ(gc->ObjectivesLeft, 2);
  gm.TaskComplete();
  EXPECT_FALSE(shown(o[1].FinishPoint));
  EXPECT_TRUE(shown(o[2].FinishPoint));
  EXPECT_EQ(ui.instruction->text, "Objective 3");
  EXPECT_EQ(AudioLog::count("level_complete"), 0);

  // finishCount starts at 1 for the first armed objective and stops at 3 here, while
  // ObjectivesLeft has gone 3, 2, 1, 0.
  gm.TaskComplete();
  EXPECT_FALSE(shown(o[2].FinishPoint));
  EXPECT_EQ(ui.instruction->text, "Objective 3") << "the last check changes no instruction";
  EXPECT_EQ(gc->finishCount(), 3);
  EXPECT_EQ(gc->ObjectivesLeft, 0);
  EXPECT_EQ(AudioLog::count("level_complete"), 1);
  EXPECT_FALSE(shown(ui.music));
  EXPECT_FALSE(shown(ui.complete));
  // The sound plays at once but the panel waits for the delay of 1.0 s, which 1.1 s passes. Time
  // still runs when the panel appears and freezes about half a second later, so timeScale is
  // checked on both sides of that.
  world.seconds(1.1);  // GameWinDelay
  EXPECT_TRUE(shown(ui.complete));
  EXPECT_TRUE(shown(ui.stars));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  world.seconds(0.52);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(gc->TimerPaused);
}

TEST_F(Clock, ALossShowsTheReasonOnlyWhenReasonBasedAndReportsTheFailureOnce) {
  struct Case {
    bool reasonBased;
    bool reviveOfferOpen;
    std::vector<GameOver> states;
  };
  const std::vector<GameOver> one{{"icon_gameover", "Out of luck!"}};
  // The cases are: a reason to show, reasons switched off, a revive offer open, and reasons
  // switched on with an empty list, which logs an error instead.
  for (const Case& c : {Case{true, false, one}, Case{false, false, one}, Case{true, true, one}, Case{true, false, {}}}) {
    SCOPED_TRACE(std::to_string(c.reasonBased) + std::to_string(c.reviveOfferOpen) + std::to_string(c.states.size()));
    // buildScene() copies both settings into the controller, so they have to be set before
    // start().
    reasonBased = c.reasonBased;
    states = c.states;
    defs[5] = test::level(5, 2, 60);
    start(1, 5);
    // The build leaves this panel inactive, so it can be opened only after start().
    if (c.reviveOfferOpen) ui.revive->SetActive(true);
    GameManager::Instance().GameLoose(0);
    const bool reasonShown = c.reasonBased && !c.states.empty();
    // activeSelf is read here because the parent, the failed panel, is still hidden at this point.
    EXPECT_EQ(ui.reason->activeSelf(), reasonShown) << "it shows with the failed panel";
    EXPECT_EQ(ui.reasonText->text, reasonShown ? "Out of luck!" : "");
    EXPECT_EQ(ui.logo->sprite, reasonShown ? "icon_gameover" : "");
    EXPECT_EQ(world.log().contains(LogLevel::Error, "Game over reason for index 0 does not exist !"),
              c.reasonBased && c.states.empty());
    EXPECT_EQ(AudioLog::count("level_failed"), 1);

    world.seconds(0.46);
    EXPECT_FALSE(shown(ui.failed)) << "GameLooseDelay is 0.5 s";
    world.seconds(0.06);
    EXPECT_TRUE(shown(ui.failed));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    world.seconds(0.12);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    const auto events = analyticsEvents();
    // Events carry the level number minus one, so level 5 reports "level4fail". An open revive
    // offer holds the event back until FailEvent() sends it. Otherwise the loss has already sent
    // it and FailEvent() adds nothing, so both paths end at exactly one.
    const auto fails = std::count(events.begin(), events.end(), "level4fail");
    EXPECT_EQ(fails, c.reviveOfferOpen ? 0 : 1);
    gc->FailEvent();  // the revive offer declined, or a second report
    const auto after = analyticsEvents();
    EXPECT_EQ(std::count(after.begin(), after.end(), "level4fail"), 1);

    GameManager::Instance().GameLoose(0);
    EXPECT_EQ(world.log().count("Game loose being called multiple times !"), 1);
    // Logs and the events file outlive a scene build. Without this clearing, the next case would
    // count this one's failure as well.
    AudioLog::clear();
    world.log().clear();
    std::filesystem::remove(world.dataDir() / "analytics.jsonl");
  }
}

TEST_F(Clock, WithoutObjectivesALossIsALossAndPaysNothing) {
  LevelDefinition empty = test::level(2, 0);
  empty.objectives.clear();
  defs[2] = empty;
  start(1, 2);
  // start() logs the same text as an error for a level without objectives. Clearing the log leaves
  // just the warning that the loss itself writes.
  world.log().clear();
  GameManager::Instance().GameLoose(0);
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "No Objectives have been defined in the inspector !"));
  EXPECT_EQ(AudioLog::count("level_complete"), 0);
  EXPECT_EQ(AudioLog::count("level_failed"), 1);
  // The default band offers 100 coins, so a payout by either late report would show in the
  // balance.
  GameManager::Instance().TaskComplete();
  GameManager::Instance().TaskComplete();
  EXPECT_EQ(save().Coins, 0) << "a lost attempt pays nothing, also when reports follow";
  EXPECT_FALSE(save().LevleReward[2]) << "and keeps its one-time reward";
  world.seconds(1);
  EXPECT_TRUE(shown(ui.failed));
  EXPECT_FALSE(shown(ui.complete));
}

}  // namespace
}  // namespace crank
