/*
 * Follows a lost ride through its ways back: the revive button with its count, a direct respawn,
 * and a rewarded video. Each test starts from a running ride, brings about a loss or sets the
 * revive count, and then checks the panels, the time scale and the bike's pose together. The
 * manager, the level state and the ad service all act on that one ride.
 */
#include "platform/ads/AdService.h"
#include "riding/ReviveOffer.h"
#include "riding/TrackFixture.h"

namespace crank {
namespace {

class Revive : public test::TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    startRide();
  }
  GamePlayManager& manager() { return *riding.manager; }
  Button& reviveButton() { return *riding.reviveButton->GetComponent<Button>(); }
  std::string reviveLabel() { return manager().ReviveText.get()->text; }
  // Losing opens the failed panel and freezes the game with a delay, so one frame is not enough
  // here; the watch button is still locked then.
  void loseByTheClock() {
    gm().GameLoose(0);
    world.seconds(1.5);  // the failed panel is up, the game frozen, a video ready
  }
};

TEST_F(Revive, ButtonCountsToFiveThenLocks) {
  struct Case {
    int before;
    int after;
    const char* label;
    bool stillUsable;
  };
  // The label stops at the limit: a count of 6 still reads "5/5", is not raised to 7 and leaves
  // the button locked. The bike's position is checked just for the rows that spend a revive.
  for (Case c : {Case{0, 1, "1/5", true}, Case{4, 5, "5/5", false}, Case{6, 6, "5/5", false}}) {
    gm().ReviveCount = c.before;
    bike().transform().setPosition({3.0f, 2.0f, 80.0f});
    manager().Revive();
    EXPECT_EQ(gm().ReviveCount, c.after) << c.before;
    EXPECT_EQ(reviveLabel(), c.label) << c.before;
    EXPECT_EQ(reviveButton().interactable, c.stillUsable) << c.before;
    if (c.after != c.before) {
      EXPECT_EQ(bike().transform().position(), track().respawnPos) << c.before;
    }
  }
}

TEST_F(Revive, RespawnAfterALossRunsTheRideOnFromTheRespawnPose) {
  // A count other than zero shows that Respawn neither spends a revive nor resets the count.
  gm().ReviveCount = 1;
  loseByTheClock();
  ASSERT_TRUE(shown(ui.failed));
  ASSERT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(shown(ui.music)) << "the loss stopped the music";
  // The bike is moved away and given speed so that both resets can be seen; a respawn that kept
  // the velocity would send it off the marker at once.
  bike().transform().setPosition({3.0f, 2.0f, 80.0f});
  bike().GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 5.0f});

  manager().Respawn();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gm().GameStatus, "");
  EXPECT_EQ(gm().ReviveCount, 1);
  EXPECT_TRUE(shown(ui.music));
  EXPECT_FALSE(shown(ui.revive));
  EXPECT_TRUE(shown(ui.failed)) << "the failed panel is not this operation's";
  EXPECT_EQ(bike().transform().position(), track().respawnPos);
  EXPECT_EQ(bike().GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

TEST_F(Revive, ALostClockOffersAVideoThatContinuesTheRide) {
  loseByTheClock();
  ASSERT_TRUE(shown(ui.revive)) << "count 0: a respawn can still help";
  Button& watch = *riding.watchButton->GetComponent<Button>();
  EXPECT_TRUE(watch.interactable);
  EXPECT_TRUE(watch.press());
  AdService::instance()->finishRewardedVideo();
  world.frames(2);
  EXPECT_EQ(gm().GameStatus, "");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(shown(ui.revive));
  EXPECT_FALSE(shown(ui.failed)) << "the scene clears the failed panel for the ride on";
  // Two frames of riding have passed since the respawn, so the position is compared with a small
  // tolerance and not exactly.
  EXPECT_LT(glm::distance(bike().transform().position(), track().respawnPos), 0.05f) << "and rides on from there";
  // Two seconds outlast the 1.5 s in which a loss freezes the game, so a delayed step left over
  // from the lost attempt would show up here.
  world.seconds(2.0);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "nothing of the ended attempt freezes the game again";
  for (const auto& e : analyticsEvents()) EXPECT_EQ(e.find("fail"), std::string::npos) << e;
}

TEST_F(Revive, TheWatchButtonWaitsForTheFrozenFailedPanel) {
  gm().GameLoose(0);
  world.frames(1);
  ASSERT_TRUE(shown(ui.revive));
  EXPECT_FALSE(riding.watchButton->GetComponent<Button>()->interactable);
  world.seconds(1.5);
  EXPECT_TRUE(riding.watchButton->GetComponent<Button>()->interactable);
}

TEST_F(Revive, ASpentBudgetGetsNoOfferAndReportsTheFailure) {
  // Nothing calls GameLoose in this test: a count of 3 is enough to end the ride while the world
  // runs on.
  gm().ReviveCount = 3;
  world.seconds(1.5);
  EXPECT_EQ(gm().GameStatus, "Loose");
  EXPECT_FALSE(shown(ui.revive));
  EXPECT_TRUE(shown(ui.failed));
  const auto events = analyticsEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "level0fail"), events.end());
}

}  // namespace
}  // namespace crank
