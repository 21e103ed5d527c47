#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/controls/CanvasLayout.h"
#include "app/controls/InputMode.h"
#include "app/controls/MenuNavigation.h"
#include "app/headless/GameSession.h"
#include "app/window/input/KeyboardMap.h"
#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "menus/KVT_PlayerSelection.h"
#include "menus/LevelStars.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/Widgets.h"
#include "riding/RideRecorder.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// The real game from one scene, stepped by hand, with the keys' navigation beside it.
struct Game {
  fs::path dir;
  std::unique_ptr<GameSession> session;
  MenuNavigation nav;

  // `before` runs on the fresh save, before the scene starts (progress, coins).
  explicit Game(const std::string& scene, const std::function<void(SaveData&)>& before = {}) {
    dir = fs::temp_directory_path() / ("crankset-nav-" + scene + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ProgramOptions o;
    o.dataDir = dir.string();
    o.scene = scene;
    session = std::make_unique<GameSession>(o, [&](Runtime&) {
      if (!before) return;
      SaveData::Instance() = std::make_unique<SaveData>();
      before(*SaveData::Instance());
      KVT_SaveLoad::SaveProgress();
      SaveData::Instance().reset();
    });
    frames(2);
  }
  ~Game() {
    session.reset();
    fs::remove_all(dir);
  }
  Runtime& rt() { return session->runtime(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt().step(1.0f / 60.0f);
  }
  std::vector<WidgetItem> items() { return CanvasLayout::collect(rt()); }
  bool key(NavIntent i) {
    const bool used = nav.apply(items(), i);
    frames(1);
    nav.refresh(items());
    return used;
  }
  std::string focused() {
    GameObject* o = nav.focused() ? rt().objectById(nav.focused()) : nullptr;
    return o ? o->name() : "";
  }
  // The focused control's panel and name, "LevelsPanel/5", for controls named alike.
  std::string focusedIn() {
    GameObject* o = nav.focused() ? rt().objectById(nav.focused()) : nullptr;
    Transform* p = o ? o->transform().parent() : nullptr;
    return o ? (p ? p->gameObject().name() + "/" : "") + o->name() : "";
  }
  std::string scene() { return rt().scenes().activeScene().name; }
  bool shown(const std::string& name) { return rt().Find(name) != nullptr; }
  KVT_GameController& controller() { return *rt().FindObjectOfType<KVT_GameController>(); }
  bool panelUp(ObjectRef Game_Dialogues::*panel) {
    GameObject* p = (controller().Game_Elements.*panel).get();
    return p && p->activeInHierarchy();
  }
};

TEST(MenuNavigation, ArrowsMoveTheFocusAndEscapeOpensAndClosesDialogs) {
  Game g("MainMenu");
  g.nav.refresh(g.items());
  EXPECT_EQ(g.focused(), "PlayBtn") << "the menu opens on its biggest choice";

  struct Step {
    NavIntent key;
    const char* focus;
  } steps[] = {
      {NavIntent::Down, "FreeCoinsBtn"}, {NavIntent::Down, "RateUsBtn"}, {NavIntent::Right, "MoreGamesBtn"},
      {NavIntent::Down, "ExitBtn"},      {NavIntent::Left, "HelpBtn"},   {NavIntent::Up, "RateUsBtn"},
      {NavIntent::Up, "FreeCoinsBtn"},   {NavIntent::Up, "PlayBtn"},     {NavIntent::Up, "AddCoins"},
  };
  // The steps form one walk, each starting where the last one ended, so a changed menu layout can
  // break the rest of the list too.
  for (const Step& s : steps) {
    EXPECT_TRUE(g.key(s.key));
    EXPECT_EQ(g.focused(), s.focus);
  }

  // Escape on the menu asks to leave; the dialog takes the focus and Escape closes it again.
  EXPECT_TRUE(g.key(NavIntent::Back));
  ASSERT_TRUE(g.shown("ExitDialogue"));
  EXPECT_EQ(g.focused(), "ExitNo");
  EXPECT_TRUE(g.key(NavIntent::Left));
  EXPECT_EQ(g.focused(), "ExitYes") << "the focus stays inside the dialog";
  // The key still counts as used although the focus cannot move, so it does not fall through to
  // the game.
  EXPECT_TRUE(g.key(NavIntent::Up));
  EXPECT_EQ(g.focused(), "ExitYes") << "nothing behind the dialog is reachable";
  EXPECT_TRUE(g.key(NavIntent::Back));
  EXPECT_FALSE(g.shown("ExitDialogue"));
  EXPECT_EQ(g.focused(), "AddCoins") << "back where it was before the dialog";
}

TEST(MenuNavigation, EnterPressesTheFocusedButton) {
  Game g("MainMenu");
  g.nav.refresh(g.items());
  // Three steps down from PlayBtn pass FreeCoinsBtn and RateUsBtn and end on HelpBtn.
  g.key(NavIntent::Down), g.key(NavIntent::Down), g.key(NavIntent::Down);
  ASSERT_EQ(g.focused(), "HelpBtn");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  ASSERT_TRUE(g.shown("HelpScreen"));
  EXPECT_EQ(g.focused(), "HelpClose");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_FALSE(g.shown("HelpScreen"));
}

TEST(MenuNavigation, TheSliderTakesLeftAndRightOnlyAfterEnter) {
  Game g("MainMenu");
  g.nav.refresh(g.items());
  g.key(NavIntent::Right);
  ASSERT_EQ(g.focused(), "soundSlider");
  auto* slider = g.rt().Find("soundSlider")->GetComponent<Slider>();
  const float before = slider->value();
  EXPECT_EQ(g.nav.sliderFocus(g.items()), MenuNavigation::SliderFocus::Focused);
  for (NavIntent away : {NavIntent::Right, NavIntent::Left}) {
    EXPECT_TRUE(g.key(away));
    EXPECT_FLOAT_EQ(slider->value(), before) << "passing over the slider leaves the volume alone";
    EXPECT_NE(g.focused(), "soundSlider");
    for (int i = 0; i < 40 && g.focused() != "soundSlider"; ++i) g.key(NavIntent::Next);
    ASSERT_EQ(g.focused(), "soundSlider");
  }

  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_EQ(g.nav.sliderFocus(g.items()), MenuNavigation::SliderFocus::Editing);
  EXPECT_TRUE(g.key(NavIntent::Left));
  EXPECT_TRUE(g.key(NavIntent::Left));
  EXPECT_NEAR(slider->value(), before - 0.2f, 1e-4f);
  EXPECT_EQ(g.focused(), "soundSlider");
  // Enter or Escape lets go; Escape does not ask to leave the game meanwhile.
  for (NavIntent done : {NavIntent::Accept, NavIntent::Back}) {
    if (done == NavIntent::Back) g.key(NavIntent::Accept);
    EXPECT_TRUE(g.key(done));
    EXPECT_FALSE(g.shown("ExitDialogue"));
    EXPECT_EQ(g.nav.sliderFocus(g.items()), MenuNavigation::SliderFocus::Focused);
  }
  g.key(NavIntent::Right);
  EXPECT_NEAR(slider->value(), before - 0.2f, 1e-4f);
  EXPECT_NE(g.focused(), "soundSlider");
}

// Tab steps through every control of a screen once, in order, and round again; Shift+Tab
// walks the same way back.
TEST(MenuNavigation, TabReachesEveryControlOfEachMenu) {
  EXPECT_EQ(KeyboardMap::intentOf(SDLK_TAB), NavIntent::Next);
  EXPECT_EQ(KeyboardMap::intentOf(SDLK_TAB, KMOD_LSHIFT), NavIntent::Previous);
  for (const char* scene : {"MainMenu", "LevelSelection", "PlayerSelection"}) {
    Game g(scene);
    g.frames(2);
    g.nav.refresh(g.items());
    std::vector<std::string> want;
    const auto items = g.items();  // reachable() points into it: it must outlive the loop
    for (const WidgetItem* c : MenuNavigation::reachable(items)) want.push_back(c->object->name());
    ASSERT_GT(want.size(), 3u) << scene;
    const long long start = g.nav.focused();
    std::vector<std::string> seen;
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_TRUE(g.key(NavIntent::Next));
      seen.push_back(g.focused());
    }
    EXPECT_EQ(g.nav.focused(), start) << scene << ": round to where it started";
    std::sort(want.begin(), want.end());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, want) << scene;
    g.key(NavIntent::Next);
    const long long second = g.nav.focused();
    g.key(NavIntent::Next);
    EXPECT_TRUE(g.key(NavIntent::Previous));
    EXPECT_EQ(g.nav.focused(), second) << scene;
  }
}

// The level selection opens on the next level of the mode played last, and choosing a mode
// takes the focus to its next level: Enter alone plays on.
TEST(MenuNavigation, ModesLeadTheFocusToTheirNextLevel) {
  struct Case {
    int level, megaLevel, mode;
    const char* atOpen;
  } cases[] = {{1, 1, 1, "LevelsPanel/1"}, {5, 1, 1, "LevelsPanel/5"}, {12, 3, 2, "LevelsPanel_MegaRamp/3"},
               {12, 3, 3, "ModesCard/Career_Mode_btn"}};
  for (const Case& c : cases) {
    Game g("LevelSelection", [&](SaveData& s) { s.Level = c.level, s.megaramp_level = c.megaLevel; });
    GameManager::Instance().CurrentMode = c.mode;
    g.session->runtime().scenes().LoadScene("LevelSelection");
    g.frames(2);
    g.nav.refresh(g.items());
    EXPECT_EQ(g.focusedIn(), c.atOpen) << "mode " << c.mode;
    if (c.mode == 3) continue;
    // Up to the modes and Enter on this mode again: back in the grid, on its next level.
    const char* modeButton = c.mode == 1 ? "Career_Mode_btn" : "MegaRamp_Mode_btn";
    for (int i = 0; i < 12 && g.focused() != modeButton; ++i) g.key(NavIntent::Previous);
    ASSERT_EQ(g.focused(), modeButton);
    EXPECT_TRUE(g.key(NavIntent::Accept));
    EXPECT_EQ(g.focusedIn(), c.atOpen);
  }
  // After Free Stunts no grid shows; Enter on CAREER opens its grid on its next level.
  Game g("LevelSelection", [](SaveData& s) { s.Level = 7; });
  GameManager::Instance().CurrentMode = 3;
  g.rt().scenes().LoadScene("LevelSelection");
  g.frames(2);
  g.nav.refresh(g.items());
  ASSERT_EQ(g.focused(), "Career_Mode_btn");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_EQ(g.focusedIn(), "LevelsPanel/7");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 7);
}

// The shop by keys: Left and Right page the bikes wherever the focus is, Buy asks first,
// and after "Great" the focus is on RIDE, so the next Enter rides the new bike.
TEST(MenuNavigation, TheShopPagesByArrowsAndConfirmsABuy) {
  Game g("PlayerSelection", [](SaveData& s) { s.Coins = 9000; });
  auto* ps = g.rt().FindObjectOfType<KVT_PlayerSelection>();
  g.nav.refresh(g.items());
  ASSERT_EQ(g.focused(), "PlayBtn");
  EXPECT_TRUE(g.key(NavIntent::Left)) << "the first bike: nothing before it";
  EXPECT_EQ(ps->shownBike(), 0);
  EXPECT_TRUE(g.key(NavIntent::Right));
  EXPECT_EQ(ps->shownBike(), 1);
  g.key(NavIntent::Down);  // the focus elsewhere on the screen: the arrows still page
  EXPECT_TRUE(g.key(NavIntent::Right));
  EXPECT_TRUE(g.key(NavIntent::Left));
  ASSERT_EQ(ps->shownBike(), 1);
  ASSERT_FALSE(SaveData::Instance()->playerOwned(1));

  for (int i = 0; i < 6 && g.focused() != "BuyBtn"; ++i) g.key(NavIntent::Next);
  ASSERT_EQ(g.focused(), "BuyBtn");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  ASSERT_TRUE(g.shown("BuyConfirm"));
  EXPECT_EQ(SaveData::Instance()->Coins, 9000) << "nothing is paid before the yes";
  EXPECT_TRUE(g.key(NavIntent::Right)) << "the arrows stay in the question";
  EXPECT_EQ(ps->shownBike(), 1);
  EXPECT_TRUE(g.key(NavIntent::Back));
  EXPECT_FALSE(g.shown("BuyConfirm"));
  EXPECT_FALSE(SaveData::Instance()->playerOwned(1));

  EXPECT_EQ(g.focused(), "BuyBtn");
  g.key(NavIntent::Accept);
  ASSERT_EQ(g.focused(), "BuyYes");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_TRUE(SaveData::Instance()->playerOwned(1));
  ASSERT_TRUE(g.shown("congrats_screen"));
  EXPECT_EQ(g.focused(), "CongratsOk");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_FALSE(g.shown("congrats_screen"));
  EXPECT_EQ(g.focused(), "PlayBtn");
  EXPECT_TRUE(g.key(NavIntent::Accept));
  EXPECT_TRUE(g.shown("LoadingScreen")) << "Enter rides the new bike";
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
}

// The shop opens on the bike the player rides.
TEST(MenuNavigation, TheShopOpensOnTheRiddenBike) {
  Game g("PlayerSelection", [](SaveData& s) { s.Players[2] = true; });
  GameManager::Instance().CurrentPlayer = 2;
  g.rt().scenes().LoadScene("PlayerSelection");
  g.frames(2);
  EXPECT_EQ(g.rt().FindObjectOfType<KVT_PlayerSelection>()->shownBike(), 2);
}

// The result panels open on the way forward, never on a video, and Escape does what their
// Menu button does.
TEST(MenuNavigation, ResultPanelsStartOnTheWayOnAndEscapeGoesToTheMenu) {
  struct Case {
    bool win;
    const char* panel;
    const char* focus;
  } cases[] = {{true, "LevelComplete", "NextButton"}, {false, "LevelFailed", "RetryButton"}};
  for (const Case& c : cases) {
    Game g("GamePlay");
    g.frames(300);
    g.nav.refresh(g.items());
    if (c.win)
      for (int i = 0; i < 6; ++i) Operations::call(g.rt(), "KVTDemo.TaskComplete", {});
    else
      for (int i = 0; i < 3; ++i) Operations::call(g.rt(), "KVTDemo.GameLoose", {"0"});
    for (int i = 0; i < 400 && !g.shown(c.panel); ++i) g.frames(1);
    ASSERT_TRUE(g.shown(c.panel));
    if (GameObject* no = g.rt().Find("NoThanksButton"); no && no->activeInHierarchy()) {
      g.nav.refresh(g.items());
      EXPECT_EQ(g.focused(), "RetryButton") << "the offer of more time waits under Retry, never first";
    }
    g.frames(120);
    g.nav.refresh(g.items());
    EXPECT_EQ(g.focused(), c.focus) << c.panel;
    EXPECT_TRUE(g.key(NavIntent::Back));
    EXPECT_TRUE(g.panelUp(&Game_Dialogues::LoadingScreen)) << c.panel << ": Escape goes to the menu";
    g.frames(240);
    EXPECT_EQ(g.scene(), "MainMenu") << c.panel;
  }
}

// A completed ride leaves its stars and its medal on its level button; a worse ride later
// keeps the best, and a reset of the progress clears them.
TEST(LevelGrid, ShowsTheBestStarsAndMedalOfEachCompletedLevel) {
  Game g("GamePlay");
  // The tips read, as a player would, so that the ride starts at GO and is timed.
  g.frames(1);
  for (auto* t = g.rt().FindObjectOfType<GameTutorial>(); t && t->waitingForOk();)
    t->ShowInstruction(t->nextToDismiss());
  g.frames(300);
  for (int i = 0; i < 6; ++i) Operations::call(g.rt(), "KVTDemo.TaskComplete", {});
  for (int i = 0; i < 400 && !g.panelUp(&Game_Dialogues::LevelComplete); ++i) g.frames(1);
  const int stars = g.controller().starsEarned();
  ASSERT_GT(stars, 0);
  LevelStars::record(1, stars - 1);  // a worse ride
  auto brightStars = [&](const char* button) {
    GameObject* grid = g.rt().Find("LevelsPanel");
    Transform* b = grid ? grid->transform().find(button) : nullptr;
    Transform* row = b ? b->find("Stars") : nullptr;
    if (!row || !row->gameObject().activeInHierarchy()) return 0;
    int n = 0;
    for (Transform* star : row->children()) n += star->gameObject().GetComponent<Image>()->color.a >= 1.0f;
    return n;
  };
  // And its medal: the ride card named it, the button shows it in its colour.
  const auto* recorder = g.rt().FindObjectOfType<RideRecorder>();
  ASSERT_TRUE(recorder && recorder->finished());
  const Medal medal = recorder->finishedRide().medal;
  ASSERT_NE(medal, Medal::None) << "a ride of seconds beats every medal time";
  auto medalShown = [&](const char* button) -> std::optional<Color> {
    GameObject* grid = g.rt().Find("LevelsPanel");
    Transform* b = grid ? grid->transform().find(button) : nullptr;
    Transform* m = b ? b->find("Medal") : nullptr;
    if (!m || !m->gameObject().activeInHierarchy()) return std::nullopt;
    return m->find("Trophy")->gameObject().GetComponent<Image>()->color;
  };
  g.rt().scenes().LoadScene("LevelSelection");
  g.frames(2);
  EXPECT_EQ(brightStars("1"), stars);
  EXPECT_EQ(brightStars("2"), 0) << "the next level has no stars yet";
  ASSERT_TRUE(medalShown("1").has_value());
  EXPECT_EQ(medalShown("1")->r, medalColor(medal).r);
  EXPECT_EQ(medalShown("1")->b, medalColor(medal).b);
  EXPECT_FALSE(medalShown("2").has_value()) << "nor a medal";

  g.rt().scenes().LoadScene("MainMenu");
  g.frames(2);
  Operations::call(g.rt(), "KVT_MainMenu.ResetSaveData", {});
  g.rt().scenes().LoadScene("LevelSelection");
  g.frames(2);
  EXPECT_EQ(brightStars("1"), 0) << "a new start has no stars";
  EXPECT_FALSE(medalShown("1").has_value()) << "nor medals";
  EXPECT_EQ(LevelStars::best(1), 0);
}

// A daily claim says what it paid, and the balance on the menu counts up to the new amount.
TEST(DailyClaim, SaysWhatItPaidAndCountsTheCoinsUp) {
  Game g("MainMenu", [](SaveData& s) { s.Coins = 50; });
  Text* coins = g.rt().Find("coins_amount")->GetComponent<Text>();
  ASSERT_EQ(coins->text, "50");
  ASSERT_FALSE(g.shown("ClaimPaid"));
  Operations::call(g.rt(), "RewardCalendarPanel.ClaimDaily", {});
  ASSERT_EQ(SaveData::Instance()->Coins, 150) << "day 1 pays 100";
  g.frames(1);
  ASSERT_TRUE(g.shown("ClaimPaid"));
  EXPECT_EQ(g.rt().Find("ClaimPaid")->GetComponent<Text>()->text, "Day 1: +100 coins");
  EXPECT_FALSE(g.shown("RewardsHint")) << "the note takes the hint's place";
  std::vector<int> counts{std::stoi(coins->text)};
  for (int i = 0; i < 8; ++i) {
    g.frames(6);
    counts.push_back(std::stoi(coins->text));
  }
  EXPECT_LT(counts.front(), 150);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_GT(std::count_if(counts.begin(), counts.end(), [](int c) { return c > 50 && c < 150; }), 3) << "it moves up";
  g.frames(60);
  EXPECT_EQ(coins->text, "150");
  g.frames(240);
  EXPECT_FALSE(g.shown("ClaimPaid"));
  EXPECT_TRUE(g.shown("RewardsHint"));
}

TEST(MenuNavigation, EscapeAndPPauseTheRideAndResumeIt) {
  Game g("GamePlay");
  // 300 frames at a sixtieth of a second are five seconds of play.
  g.frames(300);  // past the countdown's GO
  ASSERT_TRUE(MenuNavigation::riding(g.items()));
  // Either key both opens and closes the pause menu. The frames stepped by key() go on while the
  // time scale is 0, which is what lets the second press resume the ride.
  for (NavIntent key : {NavIntent::Back, NavIntent::Pause}) {
    EXPECT_TRUE(g.key(key));
    EXPECT_TRUE(g.panelUp(&Game_Dialogues::PauseMenu));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(MenuNavigation::riding(g.items())) << "the dialog takes the keys";
    EXPECT_EQ(g.focused(), "ResumeButton");
    EXPECT_TRUE(g.key(key));
    EXPECT_FALSE(g.panelUp(&Game_Dialogues::PauseMenu));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(MenuNavigation::riding(g.items()));
  }
  // While riding the arrows are the bike's: the navigation does not take them.
  EXPECT_FALSE(g.key(NavIntent::Up));
  EXPECT_FALSE(g.key(NavIntent::Left));
}

TEST(MenuNavigation, EnterDismissesTheTipsAndOtherwiseLeavesTheKeyToTheRide) {
  Game g("GamePlay");
  auto* tips = g.rt().FindObjectOfType<GameTutorial>();
  ASSERT_NE(tips, nullptr) << "Career level 1 has riding tips";
  // Before the ride the tips follow one another at once.
  for (int tip = 1; tip <= static_cast<int>(tips->Instruction.size()); ++tip) {
    ASSERT_TRUE(tips->messageUp());
    ASSERT_EQ(tips->nextToDismiss(), tip);
    EXPECT_TRUE(g.key(NavIntent::Accept));
    g.frames(1);
  }
  EXPECT_FALSE(tips->messageUp());
  EXPECT_FALSE(g.key(NavIntent::Accept)) << "with no tip up, Space stays a bunny hop";
  g.frames(200);  // the tips' objective is done three seconds after the last
  EXPECT_EQ(GameManager::Instance().Objectives, 1) << "the tips' objective is done; the gate is armed";
}

TEST(InputMode, KeysHideTheTouchControlsAndAPressBringsThemBack) {
  Game g("GamePlay");
  auto touchItems = [](const std::vector<WidgetItem>& items) {
    return std::count_if(items.begin(), items.end(), InputMode::partOfTouchControls);
  };
  InputMode mode;
  EXPECT_TRUE(mode.focusShown()) << "the focus shows from the start, before any key";
  EXPECT_GT(touchItems(mode.shown(g.items())), 10);
  mode.used(InputMode::Device::Keyboard);
  EXPECT_EQ(touchItems(mode.shown(g.items())), 0);
  mode.used(InputMode::Device::Controller);
  EXPECT_EQ(touchItems(mode.shown(g.items())), 0);
  mode.used(InputMode::Device::Pointer);
  EXPECT_GT(touchItems(mode.shown(g.items())), 10);
  EXPECT_FALSE(mode.focusShown());
}

}  // namespace
}  // namespace crank::app
