// Runs the game program on the committed menu script: the whole way from the splash through two
// rides and back, checked in the save file, the analytics file and the log.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;

using test::programPath;
using test::readFile;

TEST(MenusScript, SplashToTwoRidesAndBackToTheMainMenu) {
  const fs::path program = programPath();
  // An unbuilt program skips the test instead of failing it, so the suite can still run where only
  // the tests were compiled.
  if (!fs::exists(program)) GTEST_SKIP() << "the crankset program is not built: " << program;
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  const fs::path script = fs::path(src ? src : ".") / "tests/scripts/menus_full_flow.script";
  ASSERT_TRUE(fs::exists(script)) << script;

  test::TestWorld world;  // a temporary data directory
  // Single quotes keep a path with spaces as one shell argument. The pipe carries standard output
  // only, and stderr is dropped so that diagnostics don't clutter the test's own output.
  const std::string command = "'" + program.string() + "' --headless --data-dir '" + world.dataDir().string() +
                              "' --script '" + script.string() + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> scenes;
  char buf[1 << 16];
  // fgets keeps the newline, so it is cut off before the names are compared. Lines that open with
  // a brace are passed over, and any other non-empty line counts as a scene name, so a stray print
  // in the program would fail the comparison below.
  while (std::fgets(buf, sizeof buf, pipe)) {
    std::string line(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.front() != '{') scenes.push_back(line);
  }
  // pclose waits for the program to end, so the files read below are no longer being written. Zero
  // means a normal exit with code 0; a crash or an error code stops the test here.
  ASSERT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelSelection", "PlayerSelection", "GamePlay", "MainMenu",
                                              "LevelSelection", "PlayerSelection", "GamePlay", "MainMenu"}));

  // With exceptions off, a missing or broken save parses to a discarded value, which is_object
  // turns down before any field is looked up.
  const auto save = nlohmann::json::parse(readFile(world.dataDir() / "SavedGame.json"), nullptr, false);
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["Level"], 2) << "Career level 1 completed";
  EXPECT_EQ(save["Players"][1], true) << "bike 1 bought";
  EXPECT_EQ(save["Coins"], 0) << "the ride's coins went on the bike";

  std::vector<std::string> events;
  std::istringstream analytics(readFile(world.dataDir() / "analytics.jsonl"));
  // The analytics file holds one JSON object per line, so each line is parsed alone. Lines that
  // don't parse or aren't of type "event" are left out, and the order of the rest is kept.
  for (std::string line; std::getline(analytics, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("type", "") == "event") events.push_back(j.value("name", ""));
  }
  const std::vector<std::string> oneRound{"main_menu_started", "main_menu_closed",     "level_selection_started",
                                          "level_selection_closed", "car_selection_started", "car_selection_closed",
                                          "level0started", "level0completed"};
  // Two rounds of eight events and one last main_menu_started make 17: the run ends in the main
  // menu, so no closing event follows.
  std::vector<std::string> expected = oneRound;
  expected.insert(expected.end(), oneRound.begin(), oneRound.end());
  expected.push_back("main_menu_started");
  EXPECT_EQ(events, expected);

  const std::string log = readFile(world.dataDir() / "crankset.log");
  // Each step is searched for on its own, so this proves presence and not order; the scene and
  // event lists above check the order.
  for (const char* step : {"New Game Creation Successful", "Switching to scene 'MainMenu'", "Loading scene 'LevelSelection'",
                           "Level 1 of mode 1 chosen", "Loading scene 'PlayerSelection'", "Riding bike 0",
                           "Loading scene 'GamePlay'", "Bike 1 bought for 250 coins", "Riding bike 1"})
    EXPECT_NE(log.find(step), std::string::npos) << step;
}

// A level and a bike once chosen load at once: no fixed wait before the next scene.
TEST(MenusScript, LevelAndBikeChoicesLoadWithoutAWait) {
  if (!fs::exists(programPath())) GTEST_SKIP() << "the crankset program is not built";
  test::TestWorld world;
  // The script starts straight in level selection. At 60 frames a second, 12 frames are 0.2 s, so
  // a fixed delay longer than that would make "scene" print the old scene's name. The second call
  // also needs the first load to be done, as it addresses the controller of the next scene.
  const test::ProgramRun run = test::runProgram(world.dataDir(), "--scene LevelSelection",
                                                "frames 2\n"
                                                "call KVT_LevelSelection.PlayLevel 1\n"
                                                "frames 12\n"
                                                "scene\n"
                                                "call KVT_PlayerSelection.PlayLevel\n"
                                                "frames 12\n"
                                                "scene\n"
                                                "quit\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"PlayerSelection", "GamePlay"})) << "a fifth of a second each";
}

}  // namespace
}  // namespace crank
