/*
 * Tests the bike selection screen and the roster that describes its bikes. The screen tests build
 * a small scene by hand, let its controller start, then call its paging, buying and playing
 * methods and read the results from the widgets, the save and the active scene. Progress is kept
 * in a shared SaveData instance, so a test that needs coins or owned bikes sets them before
 * opening the screen. The roster tests need no scene: they load the shipped roster, or parse small
 * JSON texts, and check defaults and refusals.
 */
#include "menus/BikeRoster.h"
#include "menus/KVT_PlayerSelection.h"
#include "menus/MenuTestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/widgets/Widgets.h"

namespace crank {
namespace {

// Holds plain pointers into the scene that open() builds. The scene owns the objects, so the
// pointers are good only until another scene replaces it, and each call of open() sets them anew.
struct PlayerSelectionTest : test::MenuTest {
  KVT_PlayerSelection* ps = nullptr;
  std::vector<GameObject*> models;
  GameObject *buy = nullptr, *congrats = nullptr, *showroom = nullptr, *loading = nullptr;
  Text *price = nullptr, *coinsA = nullptr, *coinsB = nullptr;
  Button *play = nullptr, *next = nullptr, *prev = nullptr;
  Image* bars[4] = {};

  // Builds the scene and runs one frame, so the controller has started when this returns. The
  // prices are copied into the builder because it stays registered with the scene manager after
  // this call, when the parameter is gone. One bike is made per price, and with the defaults bike
  // 0 is free.
  void open(std::vector<int> prices = {0, 3000, 3000, 1000}) {
    models.clear();
    build("PlayerSelection", [&, prices](Runtime& rt) {
      showroom = &rt.CreateObject("players");
      auto& c = rt.CreateObject("PlayerSelectionController");
      ps = &c.AddComponent<KVT_PlayerSelection>();
      for (size_t i = 0; i < prices.size(); ++i) {
        auto& m = rt.CreateObject("Bike_" + std::to_string(i), &showroom->transform());
        models.push_back(&m);
        PlayerAttributes a;
        a.PlayerObject = &m;
        a.Speed = 75;
        // Handling differs from bike to bike, so its bar tells which one is shown: bike 3 has 30,
        // which fills 0.3 of the bar.
        a.Handling = 10 * static_cast<int>(i);
        a.Acceleration = 100;
        a.Race = 0;
        a.Price = prices[i];
        ps->Players.push_back(a);
      }
      buy = &rt.CreateObject("BuyBtn");
      buy->AddComponent<Button>();
      price = &rt.CreateObject("Price", &buy->transform()).AddComponent<Text>();
      congrats = &rt.CreateObject("congrats_screen");
      // Starts hidden, so that finding it active after a purchase proves Buy showed it. The
      // loading screen below is left active for the opposite reason: the controller has to hide it
      // on start.
      congrats->SetActive(false);
      loading = &rt.CreateObject("LoadingScreen");
      coinsA = &rt.CreateObject("coins").AddComponent<Text>();
      coinsB = &rt.CreateObject("coins_store").AddComponent<Text>();
      play = &rt.CreateObject("PlayBtn").AddComponent<Button>();
      next = &rt.CreateObject("NextBtn").AddComponent<Button>();
      prev = &rt.CreateObject("PrevBtn").AddComponent<Button>();
      for (auto*& b : bars) b = &rt.CreateObject("bar").AddComponent<Image>();
      auto& ui = ps->Selection_UI;
      ui.LoadingScreen = loading;
      ui.FillBar = &rt.CreateObject("FillBar").AddComponent<Slider>();
      ui.progress_text = &rt.CreateObject("progress_text").AddComponent<Text>();
      ui.Speed_Bar = bars[0];
      ui.Handling_Bar = bars[1];
      ui.Acceleration_Bar = bars[2];
      ui.Race_Bar = bars[3];
      ui.PlayBtn = play;
      ui.NextBtn = next;
      ui.PrevBtn = prev;
      ps->BuyBtn = buy;
      ps->coins = {coinsA, coinsB};
      ps->congrats_screen = congrats;
      ps->players = showroom;
    });
  }
  bool shown(Button* b) { return b->gameObject().activeSelf(); }
};

TEST_F(PlayerSelectionTest, FreshSaveShowsTheOwnedFirstBike) {
  // A volume other than 1 is set first, so the check shows that opening the screen restores it and
  // logs both the old and the new value.
  AudioListener::setVolume(0.3f);
  open();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(world.log().contains("0.3"));
  EXPECT_TRUE(world.log().contains("after 1"));
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(models[0]->activeSelf());
  EXPECT_FALSE(models[1]->activeSelf());
  EXPECT_TRUE(play->interactable);
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_FALSE(shown(prev));
  EXPECT_TRUE(shown(next));
  // Bars show an attribute as a share of 100: speed 75 fills 0.75, acceleration 100 fills the
  // whole bar and race 0 leaves it empty.
  EXPECT_FLOAT_EQ(bars[0]->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(bars[2]->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(bars[3]->fillAmount, 0.0f);
  EXPECT_EQ(coinsA->text, "0");
}

TEST_F(PlayerSelectionTest, PagingKeepsToTheRoster) {
  open();
  ps->Previous();
  EXPECT_EQ(ps->shownBike(), 0) << "no bike before the first";
  // Three steps from bike 0 reach bike 3, the last of four, where the next button disappears.
  // Paging past either end leaves the shown bike unchanged.
  for (int i = 0; i < 3; ++i) ps->Next();
  EXPECT_EQ(ps->shownBike(), 3);
  EXPECT_TRUE(models[3]->activeSelf());
  EXPECT_FALSE(models[0]->activeSelf());
  EXPECT_FALSE(shown(next));
  EXPECT_TRUE(shown(prev));
  EXPECT_FLOAT_EQ(bars[1]->fillAmount, 0.3f);
  ps->Next();
  EXPECT_EQ(ps->shownBike(), 3) << "no bike after the last";
  ps->Previous();
  EXPECT_TRUE(shown(next));
  EXPECT_TRUE(shown(prev));
}

TEST_F(PlayerSelectionTest, ALockedBikeCanBeBoughtOnlyWithEnoughCoins) {
  struct Case {
    int coins;
    bool canBuy;
  };
  // Coins below, exactly at and above the price of 3000: having just enough is enough.
  for (Case c : {Case{2500, false}, Case{3000, true}, Case{5000, true}}) {
    // Dropping the old progress makes save() create a new one, so nothing from the previous case
    // carries over.
    SaveData::Instance().reset();
    save().Coins = c.coins;
    open();
    ps->Next();
    EXPECT_EQ(price->text, "3000");
    EXPECT_TRUE(buy->activeSelf()) << c.coins;
    // The buy button stays visible when the coins fall short and is merely disabled, so the player
    // still sees the price.
    EXPECT_EQ(buy->GetComponent<Button>()->interactable, c.canBuy) << c.coins;
    EXPECT_FALSE(play->interactable) << c.coins;
  }
}

TEST_F(PlayerSelectionTest, BuyingPaysSavesAndCongratulates) {
  save().Coins = 5000;
  open();
  ps->Next();
  ps->Buy();
  EXPECT_EQ(SaveData::Instance()->Coins, 2000);
  // saved() reads the file into a separate instance, so these checks show that Buy itself wrote
  // the purchase to disk: 5000 - 3000 leaves 2000, and bike 1 is owned.
  const SaveData file = saved();
  EXPECT_EQ(file.Coins, 2000);
  EXPECT_TRUE(file.Players[1]);
  EXPECT_TRUE(play->interactable);
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_EQ(coinsA->text, "2000");
  EXPECT_EQ(coinsB->text, "2000");
  EXPECT_TRUE(congrats->activeSelf());

  ps->Next();
  ps->Buy();  // 3000 with 2000 left: refused
  EXPECT_EQ(SaveData::Instance()->Coins, 2000);
  EXPECT_FALSE(SaveData::Instance()->Players[2]);
  ps->PlayLevel();
  EXPECT_FALSE(ps->loading()) << "a bike that is not owned is not ridden";
}

TEST_F(PlayerSelectionTest, PlayRidesTheShownBikeWithoutSaving) {
  // Ownership has to be set, since PlayLevel refuses a bike that is not owned.
  save().Players[3] = true;
  open();
  for (int i = 0; i < 3; ++i) ps->Next();
  // Set to a different bike first, so the 3 read below can only come from PlayLevel.
  GameManager::Instance().CurrentPlayer = 1;
  ps->PlayLevel();
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
  EXPECT_FALSE(showroom->activeSelf());
  EXPECT_TRUE(loading->activeSelf());
  world.frames(1);
  EXPECT_NE(ps->Selection_UI.progress_text->text, "");
  EXPECT_TRUE(world.until([&] { return scene() == "GamePlay"; }, 1.0));
}

TEST(BikeRoster, ShippedRosterHasEightNamedBikesWithTheFirstFree) {
  test::TestWorld world;
  const auto bikes = BikeRoster::load();
  ASSERT_EQ(bikes.size(), 8u);
  EXPECT_EQ(bikes[0].Price, 0);
  for (size_t i = 0; i < bikes.size(); ++i) {
    EXPECT_FALSE(bikes[i].Name.empty());
    if (i > 0) {
      EXPECT_GT(bikes[i].Price, bikes[i - 1].Price);
    }
  }
  std::string error;
  // The entry 3 is not an object and is dropped without an error. The one left gets price 0 and a
  // name from its position, counted from one.
  auto odd = BikeRoster::fromJson(nlohmann::json::parse(R"({"bikes":[{"speed":40},3]})"), error);
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].Speed, 40);
  EXPECT_EQ(odd[0].Price, 0);
  EXPECT_EQ(odd[0].Name, "Bike 1");
  EXPECT_TRUE(error.empty()) << error;
  // A bare array at the top level is an error, unlike a single odd entry. The string was empty
  // just before, so the message comes from this call.
  BikeRoster::fromJson(nlohmann::json::array(), error);
  EXPECT_FALSE(error.empty());
}

// Numbers outside their range are refused rather than wrapped or clamped into a price: read
// wrong, 1e308 coins made the bike free. The whole roster goes, with the file and field named.
TEST(BikeRoster, NumbersOutOfRangeOrNotWholeRefuseTheRosterNamingFileAndField) {
  struct Case {
    const char* bike;
    const char* field;
  };
  // 2147483648 is one more than a 32-bit int can hold, and 0.4 would become a free bike if cut to
  // a whole number. A bad colour component is named by its index, while a colour with too few
  // components is named as a whole.
  for (Case c : {Case{R"({"price": 1e308})", "bikes[1].price"},
                 Case{R"({"price": 18446744073709551615})", "bikes[1].price"},
                 Case{R"({"price": 2147483648})", "bikes[1].price"},
                 Case{R"({"price": -5})", "bikes[1].price"},
                 Case{R"({"price": 0.4})", "bikes[1].price"},
                 Case{R"({"handling": 62.5})", "bikes[1].handling"},
                 Case{R"({"price": "cheap"})", "bikes[1].price"},
                 Case{R"({"speed": 140})", "bikes[1].speed"},
                 Case{R"({"race": -1e-9})", "bikes[1].race"},
                 Case{R"({"frameColor": [0.5, 2, 0]})", "bikes[1].frameColor[1]"},
                 Case{R"({"accentColor": [0.5, 0.5]})", "bikes[1].accentColor"}}) {
    SCOPED_TRACE(c.bike);
    test::TestWorld world;
    // The valid bike in front puts the faulty one at index 1, counted from zero, and shows that
    // one bad field empties the whole roster and not just its own entry.
    const std::string text = std::string(R"({"bikes": [{"name": "Fine", "price": 10}, )") + c.bike + "]}";
    EXPECT_TRUE(BikeRoster::fromText(text, "bikes/roster.json").empty());
    EXPECT_TRUE(world.log().contains(LogLevel::Warning, std::string("Bike roster bikes/roster.json: ") + c.field +
                                                            ": expected"))
        << (world.log().lines().empty() ? "" : world.log().lines().back().text);
  }
}

}  // namespace
}  // namespace crank
