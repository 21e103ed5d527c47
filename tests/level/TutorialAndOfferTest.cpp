/*
 * Runs the tutorial's messages and the rewarded-video offers in a started level, stepping the game
 * clock by hand. The tutorial tests put their level in defs before start, then dismiss messages by
 * number and watch the panel, the message line and the objective count. The last test has two
 * offers share one ad service and counts what each is paid.
 */
#include "GamePlayFixture.h"

#include "level/GameTutorial.h"
#include "level/RewardedVideoOffer.h"
#include "ui/ScreenNote.h"

namespace crank {
namespace {

using test::GamePlayFixture;

struct Tutorial : GamePlayFixture {};

TEST_F(Tutorial, MessagesAreDismissedInOrderAndTheLastCompletesAnObjective) {
  LevelDefinition d = test::level(1, 2);
  d.tutorial = {"Pedal", "Brake", "Jump"};
  d.objectives[0].finishPoint.reset();  // the tutorial's objective
  defs[1] = d;
  start(1, 1);
  world.frames(1);  // the tutorial starts with its level
  auto* t = world.rt().FindObjectOfType<GameTutorial>();
  ASSERT_NE(t, nullptr);
  // Messages are numbered from 1 while the Instruction list starts at 0, hence the k - 1.
  auto message = [&](int k) { return shown(t->Instruction[static_cast<size_t>(k - 1)]); };
  EXPECT_TRUE(shown(t->MsgPanel));
  EXPECT_TRUE(message(1));

  // Dismissing a message that is not up must change nothing: message 1 stays until its own number
  // comes.
  t->ShowInstruction(2);
  EXPECT_TRUE(message(1)) << "message 2 is not up yet";
  ASSERT_TRUE(Operations::call(world.rt(), "GameTutorial.ShowInstruction", {"1"}).ok);
  EXPECT_FALSE(shown(t->MsgPanel));
  // The next message follows about three seconds after the last is dismissed; 3.02 lands just past
  // that.
  world.seconds(3.02);
  EXPECT_TRUE(message(2));
  t->ShowInstruction(2);
  world.seconds(3.02);
  t->ShowInstruction(3);
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  // Brackets the delay from both sides: at 2.9 s the objective still stands, at 2.9 + 0.12 = 3.02
  // s it is done.
  world.seconds(2.9);
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  world.seconds(0.12);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  EXPECT_EQ(ui.instruction->text, "Objective 2");
}

// A tip on its panel holds the clock; once the ride is under way the next tips go to the
// message line at a calm moment and clear themselves, and the objective still follows the last.
TEST_F(Tutorial, TipsHoldTheClockUntilOkAndDuringTheRideWaitForACalmMomentAndClearThemselves) {
  LevelDefinition d = test::level(1, 2);
  d.tutorial = {"Pedal", "Brake", "Jump"};
  d.objectives[0].finishPoint.reset();
  defs[1] = d;
  start(1, 1);
  world.frames(1);
  auto* t = world.rt().FindObjectOfType<GameTutorial>();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->waitingForOk());
  const float before = gc->LevelTime;
  world.seconds(10.0);
  EXPECT_EQ(gc->LevelTime, before) << "the clock waits for OK";

  GameObject& canvas = world.rt().CreateObject("NoteCanvas");
  auto& line = canvas.AddComponent<ScreenNote>();
  line.text = &world.rt().CreateObject("GateNote", &canvas.transform()).AddComponent<Text>();
  bool calm = false;
  // These hooks go in before message 1 is dismissed, so they are in place when the next tip comes
  // due.
  t->messageLine = &line;
  t->rideUnderWay = [] { return true; };
  // Captured by reference, so setting calm further down reaches the tutorial.
  t->calmMoment = [&calm] { return calm; };
  t->ShowInstruction(1);
  world.seconds(2.0);
  EXPECT_LT(gc->LevelTime, before) << "and runs from OK on";

  // 2.0 + 1.5 = 3.5 s since OK, so message 2 is due and only the missing calm moment holds it
  // back.
  world.seconds(1.5);
  EXPECT_TRUE(t->messageUp());
  EXPECT_FALSE(t->waitingForOk()) << "a tip during the ride waits for nobody";
  EXPECT_FALSE(shown(t->MsgPanel));
  EXPECT_EQ(line.current(), "") << "not while the bike is at a ramp or in the air";
  calm = true;
  world.frames(2);
  EXPECT_EQ(line.current(), "Brake");
  world.seconds(t->tipSeconds + 0.1);
  EXPECT_EQ(line.current(), "") << "it clears itself";
  // Clearing itself counts as a dismissal, so message 3 is next without any call to
  // ShowInstruction.
  EXPECT_EQ(t->nextToDismiss(), 3);
  world.seconds(3.1);
  EXPECT_EQ(line.current(), "Jump");
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  // Covers the last tip's own time on the line and then the pause before the objective completes.
  world.seconds(t->tipSeconds + 3.2);
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

TEST_F(Tutorial, OnlyTheOfferThatAskedForTheVideoPays) {
  start(1, 1);
  auto& ads = *AdService::instance();
  int skipPaid = 0, doublePaid = 0;
  auto makeOffer = [&](const char* name, int& paid) -> Button& {
    GameObject& obj = world.rt().CreateObject(name);
    Button& b = obj.AddComponent<Button>();
    obj.AddComponent<RewardedVideoOffer>().onCompleted.AddListener([&paid] { ++paid; });
    return b;
  };
  Button& skip = makeOffer("skip", skipPaid);
  makeOffer("double", doublePaid);
  EXPECT_EQ(ads.videoState(), AdService::VideoState::Loading) << "an offer on screen asks for a video";
  world.seconds(ads.loadSeconds + 0.1);

  skip.press();
  EXPECT_EQ(ads.videoState(), AdService::VideoState::Playing);
  world.seconds(ads.videoSeconds + 0.1);
  EXPECT_EQ(skipPaid, 1);
  EXPECT_EQ(doublePaid, 0);

  // A video closed early pays nobody, not even on the next one someone else watches.
  ads.loadRewardedVideo();
  world.seconds(ads.loadSeconds + 0.1);
  skip.press();
  ads.closeRewardedVideo();
  // The second offer watches this video to its end; skipPaid staying at 1 shows that the closed
  // one left no claim behind.
  ads.loadRewardedVideo();
  world.seconds(ads.loadSeconds + 0.1);
  world.rt().Find("double")->GetComponent<Button>()->press();
  world.seconds(ads.videoSeconds + 0.1);
  EXPECT_EQ(skipPaid, 1);
  EXPECT_EQ(doublePaid, 1);
}

}  // namespace
}  // namespace crank
