/*
 * Checks how rewarded videos, daily claims and timed claims turn into coins, and that the coins
 * reach the save file and not just memory. The fixtures install an ad service, build a small scene
 * with the component under test and step one frame so that it starts. Balances are checked twice:
 * in the live SaveData, and through a separate load of what was written. The calendar tests also
 * hold the clock still and swap the reward table, both of which are shared state that has to be
 * put back.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GameStartup.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/ads/AdService.h"
#include "platform/calendar/CalendarClock.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Preferences.h"
#include "services/IntegrationDailyRewards.h"
#include "services/IntegrationTimedRewards.h"
#include "services/KVT_OfferWall.h"
#include "services/MainMenuPort.h"
#include "services/PlayerSelectionPort.h"
#include "services/Store_Manager.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

Reward reward(const char* unit, int amount) { return Reward{unit, amount, "", ""}; }

// Plays both the selection screen and the main menu and only counts the calls, so a test can tell
// that the screen was told of a new balance and how often.
struct CoinScreen : Component, PlayerSelectionPort, MainMenuPort {
  int checks = 0, updates = 0;
  void CheckCoins() override { ++checks; }
  void UpdateCurrency() override { ++updates; }
};

// The saved balance as the next run would load it.
int savedCoins() {
  // The live save is moved aside and an empty one put in its place, so the coins returned can only
  // come from LoadProgress. A null live save is fine too: it is moved out and back as null.
  auto live = std::move(SaveData::Instance());
  SaveData::Instance() = std::make_unique<SaveData>();
  KVT_SaveLoad::LoadProgress();
  const int coins = SaveData::Instance()->Coins;
  // Without this the caller's later checks would read the freshly loaded copy instead of the save
  // in play.
  SaveData::Instance() = std::move(live);
  return coins;
}

struct OffersTest : ::testing::Test {
  test::TestWorld world;
  AdService* ads = nullptr;
  void SetUp() override { ads = &AdService::install(world.rt()); }
};

struct StoreManagerTest : OffersTest {
  Store_Manager* store = nullptr;
  CoinScreen* screen = nullptr;
  GameObject *panel = nullptr, *videoButton = nullptr;
  // The store component sits on the very panel it closes, so closing the panel disables the
  // component as well. The button starts hidden, which means that only the store can have made it
  // visible.
  void open() {
    world.load("shop", [&](Runtime& rt) {
      screen = &rt.CreateObject("selection").AddComponent<CoinScreen>();
      panel = &rt.CreateObject("FreeCoinsPanel");
      videoButton = &rt.CreateObject("CoinsVideoButton", &panel->transform());
      videoButton->SetActive(false);
      store = &panel->AddComponent<Store_Manager>();
      store->FreeCoinsPanel = panel;
      store->CoinsVideoButton = videoButton;
      store->player_selection = screen;
    });
    world.frames(1);
  }
};

TEST_F(StoreManagerTest, WithoutAReadyVideoTheButtonStaysHidden) {
  open();
  EXPECT_EQ(ads->rewardedLoadRequests(), 2) << "a load, and once more when none was ready";
  // The video becomes ready only now, after the store has made its check in the opening frame.
  world.seconds(ads->loadSeconds + 1.0);
  ASSERT_TRUE(ads->isRewardedVideoAvailable(27));
  EXPECT_FALSE(videoButton->activeSelf()) << "the check is not repeated while the panel is open";
}

TEST_F(StoreManagerTest, ACompletedVideoPays1000SavesAtOnceAndClosesThePanel) {
  // Loaded before the panel opens, since the store looks for a ready video only on opening.
  ads->loadRewardedVideo();
  world.seconds(ads->loadSeconds + 0.1);
  open();
  EXPECT_TRUE(videoButton->activeSelf());
  InitializeGame();
  // A known balance that is not zero shows that the reward is added and does not replace it: 250 +
  // 1000 = 1250.
  SaveData::Instance()->Coins = 250;
  store->ShowVideo();
  ASSERT_EQ(ads->videoState(), AdService::VideoState::Playing);
  // Taken once the video is playing, so the one extra request counted below belongs to its
  // completion.
  const int loadsBefore = ads->rewardedLoadRequests();
  ads->finishRewardedVideo();
  EXPECT_EQ(SaveData::Instance()->Coins, 1250);
  EXPECT_EQ(savedCoins(), 1250) << "quitting right after the video loses nothing";
  EXPECT_EQ(screen->checks, 1);
  EXPECT_EQ(ads->rewardedLoadRequests(), loadsBefore + 1);
  world.frames(4);  // 0.067 s
  EXPECT_TRUE(panel->activeSelf());
  // Seven frames since the video ended, about 0.117 s. The panel was still open after four, so it
  // closes between 0.067 s and 0.117 s.
  world.frames(3);
  EXPECT_FALSE(panel->activeSelf());

  // Closed panel: the component is disabled and a completed video pays nothing here.
  ads->loadRewardedVideo();
  world.seconds(ads->loadSeconds + 0.1);
  // Shown through the ad service itself because the store is disabled with its panel. The
  // unchanged balance proves that it no longer reacts to a completed video.
  ads->showRewardedVideo(27);
  ads->finishRewardedVideo();
  EXPECT_EQ(SaveData::Instance()->Coins, 1250);
  panel->SetActive(true);
  // Far longer than the closing delay, so a close still pending from before would have hidden the
  // panel by now.
  world.seconds(0.5);
  EXPECT_TRUE(panel->activeSelf()) << "no stale close left over for the next opening";
}

TEST_F(OffersTest, OfferWallIsHidden) {
  GameObject* wall = nullptr;
  world.load("menu", [&](Runtime& rt) {
    wall = &rt.CreateObject("OfferWall");
    // The component sits on another object than the wall it hides, so it is not disabled along
    // with it.
    rt.CreateObject("offers").AddComponent<KVT_OfferWall>().OfferWall = wall;
  });
  world.frames(1);
  EXPECT_FALSE(wall->activeSelf());
}

// The reward table and the clock belong to the whole process, not to the world. The table is
// copied at construction, before a test replaces it, and TearDown restores both so that later
// tests see the usual rewards and the system clock.
struct DailyClaimsTest : OffersTest {
  std::vector<Reward> savedTable = DailyRewards::instance().rewards;
  void SetUp() override {
    OffersTest::SetUp();
    // Time now moves only when a test advances it, so claims do not depend on the day the test
    // runs.
    CalendarClock::setFixed(1'800'000'000);
  }
  void TearDown() override {
    DailyRewards::instance().rewards = savedTable;
    CalendarClock::useSystemClock();
    OffersTest::TearDown();
  }
  IntegrationDailyRewards* listen(bool withMenu, CoinScreen** menu = nullptr) {
    IntegrationDailyRewards* l = nullptr;
    world.load("menu", [&](Runtime& rt) {
      auto& obj = rt.CreateObject("MainMenuController");
      // The screen is added only when the caller also passes somewhere to store its pointer. The
      // listener is not handed the screen; the two merely share an object.
      if (withMenu && menu) *menu = &obj.AddComponent<CoinScreen>();
      l = &obj.AddComponent<IntegrationDailyRewards>();
      obj.AddComponent<IntegrationTimedRewards>();
    });
    world.frames(1);
    return l;
  }
};

TEST_F(DailyClaimsTest, CoinsAndTheTwoBikeDays) {
  CoinScreen* menu = nullptr;
  auto* l = listen(true, &menu);
  struct Case {
    Reward reward;
    int coins;
    bool bike4, bike5;
  };
  // Units are matched by exact case, and the coin amount is paid whatever the unit says. "car4"
  // unlocks index 3 and "car5" index 4; "car4+car5" unlocks only the first of them, and "Car4"
  // unlocks nothing but still pays its 5 coins.
  for (Case c : {Case{reward("coins", 100), 100, false, false}, Case{reward("car4", 0), 0, true, false},
                 Case{reward("car5", 250), 250, false, true}, Case{reward("car4+car5", 10), 10, true, false},
                 Case{reward("Car4", 5), 5, false, false}}) {
    // A new save for each case, so coins and bikes from the case before cannot count.
    SaveData::Instance() = std::make_unique<SaveData>();
    DailyRewards::instance().rewards = {c.reward};
    // Calls the listener directly, past the calendar, so five claims can follow each other while
    // the clock stands still. The table holds one reward, hence index 0.
    l->OnClaimPrizeDailyRewards(0);
    const SaveData& s = *SaveData::Instance();
    EXPECT_EQ(s.Coins, c.coins) << c.reward.unit;
    EXPECT_EQ(s.playerOwned(3), c.bike4) << c.reward.unit;
    EXPECT_EQ(s.playerOwned(4), c.bike5) << c.reward.unit;
    EXPECT_EQ(savedCoins(), c.coins) << "saved: " << c.reward.unit;
  }
  EXPECT_EQ(menu->updates, 5);
}

TEST_F(DailyClaimsTest, ACalendarClaimReachesTheListenerAndSavesWithoutAMainMenu) {
  listen(false);
  SaveData::Instance().reset();  // nothing loaded yet: the claim loads the save first
  DailyRewards::instance().rewards = {reward("coins", 100)};
  ASSERT_EQ(DailyRewards::instance().ClaimPrize(), 0);
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_EQ(savedCoins(), 100);
}

TEST_F(DailyClaimsTest, TimedClaimsAddUpUnderTheirPreferenceAndPayTheCoins) {
  CoinScreen* menu = nullptr;
  listen(true, &menu);
  auto& timed = TimedRewards::instance();
  timed.ClaimPrize();
  // The clock is fixed, so the waiting time before the second reward has to be passed by hand.
  CalendarClock::advance(timed.intervalSeconds);
  timed.ClaimPrize();
  // Taken from the reward table itself, so the test still holds when the amounts there change.
  const int expected = timed.GetReward(0).reward + timed.GetReward(1).reward;
  EXPECT_EQ(Preferences::GetInt(IntegrationTimedRewards::kRewardKey), expected);
  // Reads the preferences back from the store, so a value held only in memory would be lost here.
  // The next line spells the key out, which pins the name under which players' totals are kept.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY"), expected) << "flushed to the store";
  EXPECT_TRUE(world.log().contains(timed.GetReward(1).unit));
  EXPECT_TRUE(world.log().contains(std::to_string(timed.GetReward(1).reward)));
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_EQ(SaveData::Instance()->Coins, expected) << "the bonus is paid into the coins";
  EXPECT_EQ(savedCoins(), expected) << "and saved";
  EXPECT_EQ(menu->updates, 2) << "the menu shows the new balance";
}

}  // namespace
}  // namespace crank
