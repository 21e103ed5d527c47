/*
 * Checks what the controller has done by the end of the first frame: working out the level number,
 * dropping the other levels, arming the first objective, starting the clock and clearing what an
 * earlier attempt left. Each test sets its definitions or leftover state first, then calls
 * start(), which builds the scene and runs that frame. Gaps in the level data are expected to end
 * up in the log while the scene keeps running.
 */
#include "GamePlayFixture.h"

namespace crank {
namespace {

using test::GamePlayFixture;

struct LevelStart : GamePlayFixture {
  // Level 1 of mode 3 has number 66, so the table must reach that far.
  LevelStart() { tableSize = 66; playableLevels = 66; }
};

TEST_F(LevelStart, ModeAndLevelBecomeTheLevelNumberOnceAndNameTheStartedEvent) {
  struct Case {
    int mode, levelInMode, number;
    const char* event;
    bool inFree;
  };
  // Mode 2 adds 55 and mode 3 adds 65 to the level within the mode: 3 becomes 58 and 1 becomes 66.
  // The event name carries the number minus one, so 58 is reported as "level57started".
  for (Case c : {Case{1, 7, 7, "level6started", false}, Case{2, 3, 58, "level57started", false},
                 Case{3, 1, 66, "level65started", true}}) {
    SCOPED_TRACE(c.event);
    start(c.mode, c.levelInMode);
    EXPECT_EQ(gc->currentLevelNumber(), c.number);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, c.number);
    EXPECT_EQ(world.log().contains("in free"), c.inFree);
    EXPECT_EQ(analyticsEvents().back(), c.event);
    // Only this level's content is left once the frame ends.
    world.frames(1);
    for (int n = 1; n <= 66; ++n) {
      // Index n - 1 holds level n. The reference turns null once its object is destroyed, which is
      // how the 65 unused levels are told from the one in play.
      GameObject* root = gc->Levels[static_cast<size_t>(n - 1)].LevelObject.get();
      EXPECT_EQ(root != nullptr, n == c.number) << n;
    }
    EXPECT_TRUE(gc->Levels[static_cast<size_t>(c.number - 1)].LevelObject->activeSelf());

    // A reload (retry) keeps the raised number.
    gc->retry_level();
    // Several frames let the reload finish and the new controller start. If the offset were added
    // on every start, 58 would turn into 113 here.
    world.frames(8);
    EXPECT_EQ(gc->currentLevelNumber(), c.number);
    world.log().clear();
  }
}

TEST_F(LevelStart, ArmsTheFirstOfThreeObjectivesAndStartsTheClockShown) {
  defs[4] = test::level(4, 3, 90);
  start(1, 4);
  const auto& objectives = gc->currentLevelData().Objectives;
  EXPECT_TRUE(shown(objectives[0].FinishPoint));
  EXPECT_FALSE(shown(objectives[1].FinishPoint));
  EXPECT_FALSE(shown(objectives[2].FinishPoint));
  EXPECT_EQ(gc->finishCount(), 1);
  EXPECT_EQ(GameManager::Instance().Objectives, 3);
  EXPECT_EQ(gc->ObjectivesLeft, 3);
  EXPECT_EQ(ui.instruction->text, "Objective 1");
  EXPECT_TRUE(shown(ui.timer));
  // 90 s minus the first step is 89 s, shown as 01:29.
  EXPECT_FLOAT_EQ(gc->LevelTime, 89.0f) << "the first clock step runs at once";
  EXPECT_EQ(ui.timerText->text, "01:29");
  for (const ObjectRef* r : {&ui.complete, &ui.final, &ui.failed, &ui.exit, &ui.loading, &ui.pause, &ui.help})
    EXPECT_FALSE(shown(*r));
  // The effects source hangs under "SFXController" at its pose.
  GameObject* fx = gc->effectsSource();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent()->gameObject().name(), "SFXController");
  EXPECT_EQ(fx->transform().position(), Vec3(1, 2, 3));
  EXPECT_EQ(fx->GetComponent<AudioSource>()->priority, 128);
}

TEST_F(LevelStart, ConfigurationGapsAreLoggedAndTheLevelStillRuns) {
  LevelDefinition d = test::level(4, 2, 60, false, {});
  // An empty text, unlike a missing level, still leaves the objective playable. It is the second
  // one, so the warning must name 2 and not 1.
  d.objectives[1].instruction = "";
  // level() switched the reward off because the bands are empty. Setting it again makes the
  // contradiction that the error is about.
  d.GiveReward = true;
  defs[4] = d;
  LevelDefinition empty = test::level(5, 0, 60, true);
  empty.objectives.clear();
  defs[5] = empty;

  start(1, 4);
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Please write insctruction for Level->4 Objective->2 in the inspector !"));
  EXPECT_FALSE(world.log().contains("Objective->1 "));
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "No Rewards have been defined in the inspector!"));
  EXPECT_FALSE(shown(ui.timer)) << "untimed";
  EXPECT_FALSE(gc->timerEnabled());

  // Drops the messages of level 4, so the next check can only match what level 5 logs.
  world.log().clear();
  start(1, 5);
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "No Objectives have been defined in the inspector !"));
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  world.seconds(3);
  // Not even the first step has run, or the label would read 00:59.
  EXPECT_EQ(ui.timerText->text, "01:00") << "a level without objectives never counts down";
}

TEST_F(LevelStart, ALevelNumberPastTheTableIsReportedNotFatal) {
  // Replaces the 66 from the constructor before the build. Level 9 would be index 8 in a table of
  // 3, so the controller has to check the number before it looks up the level.
  tableSize = 3;
  start(1, 9);
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Level 9 is not in the level table (3 levels) !"));
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  // Later frames must also cope with having no current level, so a few are run after the error.
  world.frames(5);
}

TEST_F(LevelStart, ResetsTheAttemptAndFollowsTheSavedMusicSwitch) {
  auto& gm = GameManager::Instance();
  // The volume is a setting to be applied, while the status, the revive count and the frozen time
  // below are leftovers to be cleared. A timeScale still at 0 would hold up the new attempt's
  // clock.
  gm.volumeValue = 0.4f;
  gm.GameStatus = "Loose";
  gm.ReviveCount = 2;
  Time::setTimeScale(0.0f);
  start(1, 1);
  EXPECT_EQ(gm.GameStatus, "");
  EXPECT_EQ(gm.ReviveCount, 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
  EXPECT_FALSE(AudioListener::pause());

  // The switch is read at level start, so it takes a second start() for the listener to follow it.
  save().MusicOn = false;
  start(1, 1);
  EXPECT_TRUE(AudioListener::pause());
}

}  // namespace
}  // namespace crank
