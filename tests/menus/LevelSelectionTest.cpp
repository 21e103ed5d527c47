/*
 * Checks the level-selection controller against a scene built in code: which career and mega ramp
 * buttons open for the saved progress, when the modes unlock, and what a choice writes to
 * GameManager before the next scene loads. The fixture's open() builds the scene, wires the
 * controller and runs one frame, so save fields must be set before it is called. careerStates()
 * then condenses the career list into a string, letting a test compare the whole list at once.
 */
#include <algorithm>

#include "menus/KVT_LevelSelection.h"
#include "menus/MenuTestWorld.h"
#include "platform/audio/Audio.h"
#include "platform/widgets/Widgets.h"

namespace crank {
namespace {

constexpr int kCareerButtons = 20;

struct LevelSelectionTest : test::MenuTest {
  KVT_LevelSelection* ls = nullptr;
  GameObject *loading = nullptr, *mega = nullptr, *megaLock = nullptr, *freeMode = nullptr;
  Text* coinLabel = nullptr;
  // Each level button starts with this picture, so a test can tell when the controller has left a
  // button's look alone.
  const Picture locked{"level_locked", Color::gray()};

  // Buttons named by number, created in a scrambled order, each with its label first.
  static void levelButtons(Runtime& rt, GameObject& panel, int count, const Picture& look) {
    std::vector<int> order(static_cast<size_t>(count));
    // 7 shares no factor with 20 or 10, so each number comes up exactly once: a count of 20 gives
    // 4, 11, 18, 5 and so on. A count divisible by 7 would repeat names.
    for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = (i * 7 + 3) % count + 1;
    for (int n : order) {
      auto& b = rt.CreateObject(std::to_string(n), &panel.transform());
      look.applyTo(&b.AddComponent<Image>());
      // Buttons start closed, with a visible "?" label, so an open button or a hidden label is the
      // controller's doing.
      b.AddComponent<Button>().interactable = false;
      rt.CreateObject("label", &b.transform()).AddComponent<Text>().text = "?";
    }
  }

  void open(bool lockedByProgress = true, bool loadingSequence = false) {
    // The scene list keeps this builder and runs it by name, so the two flags are captured by copy
    // rather than as references to parameters. Each run points the fixture's members at the new
    // scene's objects.
    build("LevelSelection", [&, lockedByProgress, loadingSequence](Runtime& rt) {
      auto& career = rt.CreateObject("LevelsPanel");
      levelButtons(rt, career, kCareerButtons, locked);
      auto& megaPanel = rt.CreateObject("LevelsPanel_MegaRamp");
      levelButtons(rt, megaPanel, 10, locked);
      loading = &rt.CreateObject("LoadingScreen");
      mega = &rt.CreateObject("MegaRamp_Mode_btn");
      mega->AddComponent<Button>().interactable = false;
      megaLock = &rt.CreateObject("lock", &mega->transform());
      freeMode = &rt.CreateObject("Free_Mode_btn");
      freeMode->AddComponent<Button>().interactable = false;
      freeMode->AddComponent<Image>();
      coinLabel = &rt.CreateObject("coins").AddComponent<Text>();
      auto& c = rt.CreateObject("LevelSelectionController");
      ls = &c.AddComponent<KVT_LevelSelection>();
      auto& click = c.AddComponent<AudioSource>();
      click.clip = {"click", 0.1f};
      click.playOnAwake = false;
      ls->ButtonClick = &click;
      ls->LevelsPanel = &career;
      ls->LevelsPanel_MegaRamp = &megaPanel;
      ls->LoadingScreen = loading;
      ls->MegaRamp_Mode_btn = mega;
      ls->Free_Mode_btn = freeMode;
      ls->coins_bar = {coinLabel};
      ls->Locked = lockedByProgress;
      ls->LoadingSequence = loadingSequence;
      ls->current_level = {"level_current", Color::yellow()};
      ls->complete_level = {"level_complete", Color::green()};
      ls->newFreeMode = {"free_open", Color::green()};
      // The mode test's table depends on these two thresholds; change them together.
      ls->unlock_megaramp_mode_at_level = 3;
      ls->unlock_free_mode_at_level = 6;
    });
  }

  // One letter per career button: c complete, n next, o open (other picture), x locked.
  std::string careerStates() {
    std::string s;
    for (Button* b : ls->careerButtons()) {
      const auto* img = b->gameObject().GetComponent<Image>();
      // Child 0 is the label because levelButtons gives each button no other child.
      const bool label = b->transform().child(0).gameObject().activeSelf();
      if (!b->interactable) {
        // A '?' is a closed button whose label still shows, which is the state levelButtons leaves
        // it in.
        s += label ? '?' : 'x';
      } else if (!label) {
        // A '!' is an open button with its label hidden. No test expects one, so it fails the
        // comparison.
        s += '!';
      } else {
        s += ls->complete_level.shownBy(img) ? 'c' : ls->current_level.shownBy(img) ? 'n' : 'o';
      }
    }
    return s;
  }
};

TEST_F(LevelSelectionTest, ButtonsAreNumberedInNumericOrderWhateverTheHierarchy) {
  open();
  ASSERT_EQ(ls->careerButtons().size(), static_cast<size_t>(kCareerButtons));
  for (int i = 0; i < kCareerButtons; ++i) {
    Button* b = ls->careerButtons()[static_cast<size_t>(i)];
    EXPECT_EQ(b->gameObject().name(), std::to_string(i + 1));
    EXPECT_EQ(b->transform().child(0).gameObject().GetComponent<Text>()->text, std::to_string(i + 1));
    EXPECT_EQ(b->onClick.listenerCount(), 2u);
  }
  // If listeners piled up here, a single press would run its handlers twice.
  ls->CacheButtons();
  EXPECT_EQ(ls->careerButtons()[0]->onClick.listenerCount(), 2u) << "rebuilding adds no second pair";
}

TEST_F(LevelSelectionTest, ThePositionNotTheNameIsTheLevel) {
  build("LevelSelection", [&](Runtime& rt) {
    auto& panel = rt.CreateObject("LevelsPanel");
    for (const char* n : {"5", "1", "2", "2"}) {
      auto& b = rt.CreateObject(n, &panel.transform());
      b.AddComponent<Button>();
      rt.CreateObject("label", &b.transform()).AddComponent<Text>();
    }
    auto& hidden = rt.CreateObject("3", &panel.transform());
    hidden.AddComponent<Button>();
    hidden.SetActive(false);
    ls = &rt.CreateObject("c").AddComponent<KVT_LevelSelection>();
    ls->LevelsPanel = &panel;
  });
  // The active names sort to 1, 2, 2, 5, so the button named 5 stands at index 3 and pressing it
  // selects level 4. Counting the inactive 3 would push it to index 4.
  const auto& b = ls->careerButtons();
  ASSERT_EQ(b.size(), 4u) << "inactive buttons are not collected";
  EXPECT_EQ(b[1]->gameObject().name(), "2");
  EXPECT_EQ(b[3]->gameObject().name(), "5");
  b[3]->press();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
}

TEST_F(LevelSelectionTest, CareerLockTableFollowsProgress) {
  struct Case {
    int level;
    std::string states;
  };
  // At Level 5 the first four are complete, the fifth is next and fifteen stay locked. At Level 19
  // eighteen are complete, and the 19th button is locked like the 20th, so no 'n' appears.
  for (const Case& c : {Case{1, "n" + std::string(19, 'x')}, Case{5, "ccccn" + std::string(15, 'x')},
                        Case{19, std::string(18, 'c') + "xx"}}) {
    save().Level = c.level;
    open();
    EXPECT_EQ(careerStates(), c.states) << "Level " << c.level;
  }
}

TEST_F(LevelSelectionTest, MegaRampOpensByItsOwnCounterAndKeepsItsLooks) {
  // Level is left alone here, so the three open buttons follow megaramp_level.
  save().megaramp_level = 3;
  GameManager::Instance().CurrentMode = 2;
  open();
  int open = 0;
  for (size_t i = 0; i < ls->megaRampButtons().size(); ++i) {
    Button* b = ls->megaRampButtons()[i];
    EXPECT_EQ(b->interactable, i < 3) << i;
    open += b->interactable;
    // Opening a mega ramp button leaves the starting picture and the visible label in place,
    // unlike the career list, where the picture tells the states apart.
    EXPECT_TRUE(locked.shownBy(b->gameObject().GetComponent<Image>()));
    EXPECT_TRUE(b->transform().child(0).gameObject().activeSelf());
  }
  EXPECT_EQ(open, 3);
  EXPECT_EQ(careerStates().find_first_not_of('?'), std::string::npos) << "career list untouched in this mode";
}

TEST_F(LevelSelectionTest, UnlockedListOpensEveryLevelBelowPlayableLevels) {
  open(false);
  // Eighteen buttons open with neither the complete nor the current picture. The 19th stays closed
  // with its label showing, hence '?', yet wears the current-level picture; the 20th is closed
  // with its label hidden.
  EXPECT_EQ(careerStates(), std::string(18, 'o') + "?x");
  EXPECT_TRUE(ls->current_level.shownBy(ls->careerButtons()[18]->gameObject().GetComponent<Image>()));
}

TEST_F(LevelSelectionTest, ModesOpenFromTheirThresholdInclusive) {
  struct Case {
    int level;
    bool mega, free;
  };
  // The levels sit on and just below the thresholds 3 and 6, so a strict comparison in place of an
  // inclusive one would fail at both.
  for (Case c : {Case{2, false, false}, Case{3, true, false}, Case{5, true, false}, Case{6, true, true}}) {
    save().Level = c.level;
    save().Coins = 42;
    open();
    EXPECT_EQ(mega->GetComponent<Button>()->interactable, c.mega) << c.level;
    EXPECT_EQ(megaLock->activeSelf(), !c.mega) << c.level;
    EXPECT_EQ(freeMode->GetComponent<Button>()->interactable, c.free) << c.level;
    EXPECT_EQ(ls->newFreeMode.shownBy(freeMode->GetComponent<Image>()), c.free) << c.level;
    EXPECT_EQ(coinLabel->text, "42");
  }
}

TEST_F(LevelSelectionTest, ModeChoicesNeverLoadFreeStuntsPlaysLevelOneAtOnce) {
  open();
  EXPECT_FALSE(loading->activeSelf());
  ls->Mega_Ramp_Mode_Selected();
  ls->Career_Mode_Selected();
  // Ten frames give a load started by mistake time to show up.
  world.frames(10);
  EXPECT_FALSE(ls->async);
  EXPECT_EQ(GameManager::Instance().CurrentMode, 1);
  // Starts away from 1, so the check below proves that choosing Free Stunts resets the level.
  GameManager::Instance().CurrentLevel = 9;
  ls->Free_Stunts_Mode_Selected();
  EXPECT_EQ(GameManager::Instance().CurrentMode, 3);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_TRUE(loading->activeSelf());
  ASSERT_TRUE(ls->async) << "no wait without LoadingSequence: the load starts in the same frame";
  EXPECT_TRUE(world.until([&] { return scene() == "PlayerSelection"; }, 1.0));
}

TEST_F(LevelSelectionTest, ALevelButtonPlaysItsLevelWithAClickAfterTheLoadingWait) {
  // Level 2 opens the button at index 1 and leaves the one at index 5 locked; the test needs both.
  save().Level = 2;
  open(true, true);
  AudioLog::clear();
  ls->careerButtons()[1]->press();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
  EXPECT_EQ(AudioLog::count("click"), 1);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_FALSE(ls->careerButtons()[5]->press()) << "a locked level does not react";
  ls->Select_Env(3);
  EXPECT_EQ(GameManager::Instance().current_env, 3);
  // The load must begin after 2.9 s, and the new scene must be active within one more second,
  // which brackets the 3 s wait from both sides.
  world.seconds(2.9);
  EXPECT_FALSE(ls->async) << "LoadingSequence waits 3 s before loading";
  EXPECT_TRUE(world.until([&] { return scene() == "PlayerSelection"; }, 1.0));
}

TEST_F(LevelSelectionTest, BackSwitchesToThePreviousSceneAtOnce) {
  open();
  ls->BackBtn();
  // Only one frame is allowed, so going back through a loading wait would fail.
  world.frames(1);
  EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace crank
