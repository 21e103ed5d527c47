// Outcomes, rewards and coins as a player meets them: the crankset program run headless on a
// script, checked in its state report, its save file and its log.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ProgramRun;

// The scripts report their objectives through the demo handlers after the level has started.
const char* const kStart = "wait 1\n";

// Each test gets its own data directory, but the runs inside one test share it. A save therefore
// carries over from one run to the next unless newGame or saveWith comes between them, and several
// tests depend on that.
struct OutcomeScript : ::testing::Test {
  test::TestWorld world;  // a temporary data directory for the runs

  void SetUp() override {
    if (!fs::exists(test::programPath())) GTEST_SKIP() << "the crankset program is not built";
  }
  // Writes a save file as the game would have left it.
  void saveWith(const std::function<void(SaveData&)>& edit) {
    // SaveProgress takes no data, so the edited save has to sit in the singleton before the call.
    // It is dropped afterwards so that nothing of it stays in this process.
    SaveData::Instance() = std::make_unique<SaveData>();
    edit(*SaveData::Instance());
    KVT_SaveLoad::SaveProgress();
    SaveData::Instance().reset();
  }
  // kStart puts one second before the script's first line, and that second counts on the level
  // clock: "wait 70" on the 80 s level leaves 80 - 71 = 9 s.
  ProgramRun ride(int mode, int level, const std::string& script) {
    return test::runProgram(world.dataDir(), "--scene GamePlay --mode " + std::to_string(mode) + " --level " +
                                                 std::to_string(level),
                            std::string(kStart) + script);
  }
  // Reads the last state report, so the script has to contain a "state" line.
  static json panels(const ProgramRun& r) { return r.lastState["level"]["panels"]; }
  static bool shows(const ProgramRun& r, const char* panel) {
    for (const auto& p : panels(r))
      if (p == panel) return true;
    return false;
  }
  // Taken from the save file and not from the state report, so a reward that was shown but not
  // saved fails the test.
  static int coins(const ProgramRun& r) { return r.save["Coins"]; }
  // A new game: no save file and no backup (a missing file with a good backup restores it).
  void newGame() {
    fs::remove(world.dataDir() / "SavedGame.json");
    fs::remove(world.dataDir() / "SavedGame.json.bak");
  }
};

std::string times(int n, const std::string& line) {
  std::string s;
  for (int i = 0; i < n; ++i) s += line;
  return s;
}

// One objective report. The scripts send one to finish Career 4, two for Career 1 and three for
// Mega Ramp 10.
const std::string kFinish = "call KVTDemo.TaskComplete\n";

// Reports that come after the attempt has its outcome change nothing and pay nothing.
TEST_F(OutcomeScript, ReportsAfterTheOutcomeChangeNothing) {
  struct Case {
    const char* what;
    int mode, level;
    std::string script;
    const char* panel;                   // shown at the end
    std::vector<const char*> notPanels;  // never shown with it
    // The whole balance in the save afterwards. Each case begins with a new game, so this equals
    // what the case paid.
    int coins;
  };
  // The 250 of Career 1 is its bonus of 100 plus 150 for the top time band. In the last case the
  // fourth report is the extra one, and a bonus paid twice would give more than 4100.
  const std::vector<Case> cases{
      {"finishing after a time-out pays nothing", 1, 4,
       "call KVTDemo.GameLoose 0\n" + times(2, kFinish), "LevelFailed", {"LevelComplete", "Stars_anim"}, 0},
      {"a loss 0.5 s after the finish leaves the win", 1, 1, times(2, kFinish) + "wait 0.5\ncall KVTDemo.GameLoose 0\n",
       "LevelComplete", {"LevelFailed", "ReviveLevel", "skip_panel", "ReasonObject"}, 250},
      {"an extra report on the last level pays its bonus once", 2, 10, times(4, kFinish), "FinalComplete",
       {"LevelComplete", "LevelFailed"}, 1000 + 2100 + 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newGame();
    // The state is taken 3 s after the last report, so a panel that opens with a delay is in it
    // too.
    const ProgramRun r = ride(c.mode, c.level, c.script + "wait 3\nstate\n");
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_TRUE(shows(r, c.panel)) << panels(r);
    for (const char* other : c.notPanels) EXPECT_FALSE(shows(r, other)) << other << " in " << panels(r);
    EXPECT_EQ(coins(r), c.coins);
  }
  // The lost ride left Career 4's one-time reward for the real win.
  newGame();
  ride(1, 4, "call KVTDemo.GameLoose 0\n" + times(2, kFinish) + "wait 3\n");
  // Runs on the save of the lost ride, with no newGame between them. Had that ride used up the
  // one-time 400, this one would end below 610.
  const ProgramRun win = ride(1, 4, kFinish + "wait 3\nstate\n");
  EXPECT_EQ(coins(win), 400 + 210);
}

TEST_F(OutcomeScript, AThirdMessageDismissedBehindTheFrozenPanelKeepsItFrozen) {
  const ProgramRun r = ride(1, 1, times(2, kFinish) + "wait 3\ncall GameTutorial.ShowInstruction 1\nwait 4\nstate\n");
  // A message that set time running again on its dismissal would leave a value other than 0 here.
  EXPECT_EQ(r.lastState["timeScale"], 0.0);
  EXPECT_EQ(coins(r), 250) << "the tutorial's objective after its messages pays nothing more";
}

TEST_F(OutcomeScript, NextFromCareer55RaisesMegaRampsCounter) {
  saveWith([](SaveData& s) { s.Level = 55; });
  // One script covers two levels: three reports finish Career 55, NextLevel moves on, and after
  // another second a single report finishes the level that follows.
  const ProgramRun r = ride(1, 55, times(3, kFinish) + "wait 3\ncall KVT_GameController.NextLevel\n" + kStart +
                                       kFinish + "wait 3\nstate\n");
  EXPECT_EQ(r.lastState["level"]["levelNumber"], 56);
  // The second win has to show in megaramp_level, so Level stays at 56 and does not go on to 57.
  EXPECT_EQ(r.save["Level"], 56);
  EXPECT_EQ(r.save["megaramp_level"], 2) << "Mega Ramp 2 opens";
  EXPECT_FALSE(shows(r, "iconad")) << "a first finish of Mega Ramp 1";
}

TEST_F(OutcomeScript, TheSeenBeforeIconShowsOnlyOnARepeat) {
  ride(1, 1, times(2, kFinish) + "wait 3\n");
  const ProgramRun first = ride(1, 2, times(2, kFinish) + "wait 3\nstate\n");
  EXPECT_FALSE(shows(first, "iconad")) << panels(first);
  // The same ride on the save the first one left, which makes it a repeat.
  const ProgramRun again = ride(1, 2, times(2, kFinish) + "wait 3\nstate\n");
  EXPECT_TRUE(shows(again, "iconad")) << panels(again);
}

TEST_F(OutcomeScript, MegaRamp10PaysItsBandOnTheFirstFinishOnly) {
  // Puts the save at level 10, so the first ride is a first finish. That ride raises the counter
  // to 11, and the second ride is then a repeat.
  saveWith([](SaveData& s) { s.megaramp_level = 10; });
  const ProgramRun first = ride(2, 10, times(3, kFinish) + "wait 3\nstate\n");
  EXPECT_EQ(coins(first), 1000 + 2100 + 1000) << "level bonus, top band, final bonus";
  EXPECT_EQ(first.lastState["level"]["reward"]["final"], "+4100 coins");
  EXPECT_EQ(first.save["megaramp_level"], 11);
  const ProgramRun again = ride(2, 10, times(3, kFinish) + "wait 3\nstate\n");
  // Coins add up over both rides: 4100 from the first and 1000 from this one make 5100.
  EXPECT_EQ(coins(again), 4100 + 1000) << "the final bonus only";
  EXPECT_EQ(again.lastState["level"]["reward"]["final"], "+1000 coins");
}

TEST_F(OutcomeScript, ThePanelShowsWhatWasPaidAndStarsFollowTheBand) {
  // Career 4: 90 s; finished with 19 s left, the lowest band (70 coins).
  const ProgramRun slow = ride(1, 4, "wait 70\n" + kFinish + "wait 3\nstate\n");
  EXPECT_EQ(slow.lastState["level"]["stars"], 1);
  // The total is the band plus the bonus: 70 + 400 = 470.
  EXPECT_EQ(slow.lastState["level"]["reward"], (json{{"coins", "70"}, {"bonus", "400"}, {"total", "470"}, {"final", ""}}));
  EXPECT_EQ(coins(slow), 470);

  // Career 1 at once: the top band. The double reward adds the first band's 50 and says so.
  newGame();
  // The video is reported complete twice on purpose. The first report raises 250 to 300; a second
  // payment would give 350.
  const ProgramRun fast = ride(1, 1, times(2, kFinish) + "wait 3\nstate\ncall KVT_GameController.ShowVideo false\n"
                                     "call KVT_GameController.RewardedVideoCompleted\n"
                                     "call KVT_GameController.RewardedVideoCompleted\nstate\n");
  EXPECT_EQ(fast.lastState["level"]["stars"], 3);
  EXPECT_EQ(fast.lastState["level"]["doubleOffer"], "Watch a video: +50 coins");
  // The 200 is the top band's 150 plus the 50 from the video.
  EXPECT_EQ(fast.lastState["level"]["reward"], (json{{"coins", "200"}, {"bonus", "100"}, {"total", "300"}, {"final", ""}}));
  EXPECT_EQ(coins(fast), 300) << "the panel's total is the whole payment, paid once";
}

TEST_F(OutcomeScript, ARevivedTimeOutGetsClockTimeBack) {
  // Waits out Career 4's clock, whatever its file gives, and a second more.
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  const json level = json::parse(test::readFile(fs::path(src ? src : ".") / "assets" / "levels" / "career_04.json"));
  const int clock = level["Minutes"].get<int>() * 60 + level["Seconds"].get<int>();
  const ProgramRun r = ride(1, 4, "wait " + std::to_string(clock + 1) + "\nstate\ncall GamePlayManager.RewardedVideoCompleted\n"
                                  "frames 1\nstate\nwait 5\nstate\n" + kFinish + "wait 3\nstate\n");
  std::vector<json> states;
  for (const auto& line : r.lines)
    if (!line.empty() && line.front() == '{') states.push_back(json::parse(line));
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0]["level"]["outcome"], "lost");
  EXPECT_EQ(states[1]["level"]["outcome"], "running");
  EXPECT_EQ(states[1]["level"]["timerText"], "00:30");
  EXPECT_EQ(states[1]["level"]["timerRed"], false);
  EXPECT_EQ(states[2]["level"]["timerText"], "00:25") << "the clock runs again";
  EXPECT_EQ(states[3]["level"]["outcome"], "completed");
  EXPECT_EQ(coins(r), 400 + 70) << "paid by the time left after the revive";
  EXPECT_TRUE(r.logHas("Revived after the clock ran out: 30 s back on the clock"));
}

TEST_F(OutcomeScript, CoinsAndLevelNumbersStayInRange) {
  saveWith([](SaveData& s) { s.Coins = 2147483600; });
  const ProgramRun rich = ride(1, 1, times(2, kFinish) + "wait 3\nstate\n");
  // 2147483600 + 250 would be 203 above the largest int, so the balance stops at INT_MAX.
  EXPECT_EQ(coins(rich), INT_MAX);
  EXPECT_TRUE(rich.logHas("Coins 2147483600 plus 250 is out of range: the balance is held at 2147483647"));

  // Adding one to this counter would overflow, so a win has to leave it as it is.
  saveWith([](SaveData& s) { s.megaramp_level = INT_MAX; });
  const ProgramRun edited = ride(2, 1, kFinish + "wait 3\nstate\n");
  EXPECT_EQ(edited.exitCode, 0);
  EXPECT_EQ(edited.save["megaramp_level"], INT_MAX);

  // The argument is the smallest int, whose negation does not fit in an int. The first PlayLevel
  // acts in the level selection, the second in the player selection, and the waits leave time for
  // the scenes to change.
  const ProgramRun chosen = test::runProgram(world.dataDir(), "--scene LevelSelection",
                                             "call KVT_LevelSelection.PlayLevel -2147483648\nwait 6\n"
                                             "call KVT_PlayerSelection.PlayLevel\nwait 8\n" +
                                                 kFinish + "wait 3\nscene\n");
  EXPECT_EQ(chosen.exitCode, 0);
  ASSERT_FALSE(chosen.lines.empty());
  // The closing "scene" command prints the current scene, which shows that the run got through
  // both menus.
  EXPECT_EQ(chosen.lines.back(), "GamePlay");
}

TEST_F(OutcomeScript, ATimedLevelOfNoTimeIsRefusedByFileAndField) {
  // The assets are copied so that the edit below does not touch the source tree.
  const fs::path assets = world.dataDir() / "assets";
  // Without the variable the working directory has to contain the assets folder.
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  fs::copy(fs::path(src ? src : ".") / "assets", assets, fs::copy_options::recursive);
  json level = json::parse(test::readFile(assets / "levels" / "career_02.json"));
  level["Minutes"] = 0;
  level["Seconds"] = 0;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(assets / "levels" / "career_02.json") << level.dump(2);
  const ProgramRun r = test::runProgram(world.dataDir(), "--assets '" + assets.string() + "' --scene GamePlay --level 2",
                                        "wait 3\nstate\n");
  EXPECT_TRUE(r.logHas("career_02.json: Seconds: a timed level (isTimeBased) needs a level time above 0:00")) << r.log;
  // A clock that started at zero and ticked once would show this text.
  EXPECT_NE(r.lastState["level"]["timerText"], "00:-1");
}

TEST_F(OutcomeScript, TheMainMenusExitEndsTheRunAtOnce) {
  // "state" and "scene" would each print a line if the script went on after Exit.
  const ProgramRun r = test::runProgram(world.dataDir(), "--scene MainMenu", "wait 1\ncall KVT_MainMenu.Exit\nstate\nwait 5\nscene\n");
  EXPECT_EQ(r.exitCode, 0);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(r.lines.empty()) << "nothing runs after Exit: " << r.lines.front();
}

TEST_F(OutcomeScript, MenuCoinsArePaidOnceAndTheShopFollows) {
  // The panel is opened first because Store_Manager listens for finished videos only while it is
  // enabled.
  const std::string video = "call PanelSwitcher.Show FreeCoinsPanel\nwait 2\ncall Store_Manager.ShowVideo\n"
                            "call AdService.FinishVideo\nwait 1\nstate\n";
  const ProgramRun menu = test::runProgram(world.dataDir(), "--scene MainMenu", "wait 1\n" + video);
  // A second payment for the same video, by the menu as well as the panel, would give 2000.
  EXPECT_EQ(coins(menu), 1000) << "the panel offers 1000";

  newGame();
  const ProgramRun bonus =
      test::runProgram(world.dataDir(), "--scene MainMenu", "wait 1\ncall RewardCalendarPanel.ClaimTimed\nwait 1\nstate\n");
  EXPECT_EQ(coins(bonus), 50) << "\"Bonus: 50 coins\"";

  // Bike 1 costs 250: out of reach with none, in reach after a video in the shop.
  newGame();
  const ProgramRun shop = test::runProgram(world.dataDir(), "--scene PlayerSelection",
                                           "wait 1\ncall KVT_PlayerSelection.Next\nstate\n" + video);
  // The first report comes before the video, with no coins, and the last one after it, with 1000
  // against a price of 250.
  ASSERT_GE(shop.lines.size(), 2u);
  EXPECT_EQ(json::parse(shop.lines.front())["menus"]["buyOpen"], false);
  EXPECT_EQ(shop.lastState["menus"]["buyOpen"], true);
  EXPECT_EQ(coins(shop), 1000);
}

}  // namespace
}  // namespace crank
