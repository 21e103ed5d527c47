/*
 * Tests moving through menus by key without opening a window. The Game helper starts a real
 * session in a chosen scene, steps it by hand at 60 frames a second and passes each key to
 * MenuNavigation together with the widgets currently laid out. The tests then look at the focused
 * object's name, at dialogs and at the game's state, and at whether the navigation took the key or
 * left it to the ride. The last test uses the same helper to see which widgets InputMode lets
 * through after each kind of device.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/headless/GameSession.h"
#include "app/window/CanvasLayout.h"
#include "app/window/InputMode.h"
#include "app/window/MenuNavigation.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/touch/TouchControl.h"
#include "platform/widgets/Widgets.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

// The real game from one scene, stepped by hand, with the keys' navigation beside it.
struct Game {
  fs::path dir;
  std::unique_ptr<GameSession> session;
  MenuNavigation nav;

  explicit Game(const std::string& scene) {
    dir = fs::temp_directory_path() / ("crankset-nav-" + scene + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // GameManager is one instance for the whole process, so the level and objectives of an earlier
    // test would otherwise carry over into this one.
    GameManager::Instance().resetForTests();
    ProgramOptions o;
    o.dataDir = dir.string();
    o.scene = scene;
    session = std::make_unique<GameSession>(o);
    frames(2);
  }
  ~Game() {
    // The session has to end before its data directory is deleted, because it may still be using
    // files there until then.
    session.reset();
    fs::remove_all(dir);
  }
  Runtime& rt() { return session->runtime(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt().step(1.0f / 60.0f);
  }
  std::vector<WidgetItem> items() { return CanvasLayout::collect(rt()); }
  bool key(NavIntent i) {
    // The order matters: the key acts on the widgets as they are, one frame lets the game react,
    // and refresh then settles the focus on the widgets that result, such as a dialog just opened.
    // The return value tells whether the navigation used the key.
    const bool used = nav.apply(items(), i);
    frames(1);
    nav.refresh(items());
    return used;
  }
  std::string focused() {
    // The focus is kept as an id, not a pointer, so an object that has since gone yields an empty
    // name here.
    GameObject* o = nav.focused() ? rt().objectById(nav.focused()) : nullptr;
    return o ? o->name() : "";
  }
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

TEST(MenuNavigation, LeftAndRightSetAFocusedSlider) {
  Game g("MainMenu");
  g.nav.refresh(g.items());
  g.key(NavIntent::Right);
  ASSERT_EQ(g.focused(), "soundSlider");
  auto* slider = g.rt().Find("soundSlider")->GetComponent<Slider>();
  const float before = slider->value();
  // On a slider, Left lowers the value by a tenth and leaves the focus in place, where on a button
  // it would move the focus.
  EXPECT_TRUE(g.key(NavIntent::Left));
  EXPECT_NEAR(slider->value(), before - 0.1f, 1e-4f);
  EXPECT_EQ(g.focused(), "soundSlider");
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
  // Tips count from 1, in step with nextToDismiss, so the loop runs up to and including the size.
  for (int tip = 1; tip <= static_cast<int>(tips->Instruction.size()); ++tip) {
    ASSERT_TRUE(tips->messageUp());
    ASSERT_EQ(tips->nextToDismiss(), tip);
    EXPECT_TRUE(g.key(NavIntent::Accept));
    EXPECT_FALSE(tips->messageUp());
    EXPECT_FALSE(g.key(NavIntent::Accept)) << "with no tip up, Space stays a bunny hop";
    // 200 frames are about 3.3 seconds, a little more than the gap between tips.
    g.frames(200);  // the next tip comes three seconds later
  }
  EXPECT_EQ(GameManager::Instance().Objectives, 1) << "the tips' objective is done; the gate is armed";
}

TEST(InputMode, KeysHideTheTouchControlsAndAPressBringsThemBack) {
  Game g("GamePlay");
  auto touchItems = [](const std::vector<WidgetItem>& items) {
    return std::count_if(items.begin(), items.end(), InputMode::partOfTouchControls);
  };
  InputMode mode;
  // The mode starts with the touch controls showing, before any device has been used.
  EXPECT_GT(touchItems(mode.shown(g.items())), 10);
  mode.used(InputMode::Device::Keyboard);
  EXPECT_EQ(touchItems(mode.shown(g.items())), 0);
  // Going from keyboard to controller must not bring the controls back; a pointer does that.
  mode.used(InputMode::Device::Controller);
  EXPECT_EQ(touchItems(mode.shown(g.items())), 0);
  mode.used(InputMode::Device::Pointer);
  EXPECT_GT(touchItems(mode.shown(g.items())), 10);
}

}  // namespace
}  // namespace crank::app
