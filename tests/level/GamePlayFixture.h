/*
 * Builds a gameplay scene from code and gives tests handles to look into it. A test fills the
 * settings (defs, tableSize, playableLevels and so on) first, then calls start, which puts the
 * mode and level into the GameManager singleton, loads the scene through buildScene and runs one
 * frame. Later changes to the settings count only from the next start, and each build points gc
 * and ui at new objects. Saved progress lives in the world's data directory and carries over from
 * one start to the next until freshProgress removes it.
 */
#pragma once
// A small gameplay scene built in code: the controller on the object tagged "GameController",
// plain panel objects, the labels it fills, music loops, a countdown sound and a level table
// made from definitions the test chooses (every other number gets a stand-in track).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "level/KVT_GameController.h"
#include "level/LevelContentBuilder.h"
#include "level/LevelRegistration.h"
#include "platform/ads/AdService.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "support/TestWorld.h"

namespace crank::test {

// A level with `objectives` finish points, a clock of `seconds` and the given bands.
inline LevelDefinition level(int number, int objectives = 1, int seconds = 60, bool timed = true,
                             std::vector<Reward_Data> bands = {{0, 100, {{RewardTypes::Coins, 100}}}}) {
  LevelDefinition d = LevelContentBuilder::standIn(number);
  d.isTimeBased = timed;
  // The clock is split into minutes and seconds: 90 becomes 1 and 30.
  d.Minutes = seconds / 60;
  d.Seconds = seconds % 60;
  d.GiveReward = !bands.empty();
  d.RewardLevels = std::move(bands);
  // This is a copy, because the clear below destroys the objective it is read from.
  LevelPiece finish = *d.objectives.front().finishPoint;
  d.objectives.clear();
  for (int i = 0; i < objectives; ++i) {
    // Finish points lie 50 units apart along z, at 50, 100, 150, so each objective has its own
    // place.
    finish.position.z = 50.0f * static_cast<float>(i + 1);
    d.objectives.push_back({"Objective " + std::to_string(i + 1), finish});
  }
  return d;
}

class GamePlayFixture : public ::testing::Test {
 protected:
  TestWorld world{50.0f};
  std::map<int, LevelDefinition> defs;  // level number -> definition; gaps get stand-ins
  // How many levels buildScene puts into the table, numbered from 1. It must reach the table
  // number of the level under test, which for modes after Career is higher than the level's number
  // within its mode.
  int tableSize = 12;
  int playableLevels = 12;
  bool reasonBased = true;
  std::vector<GameOver> states{{"icon_gameover", "Out of luck!"}};

  // Filled by each build of the scene.
  KVT_GameController* gc = nullptr;
  int builds = 0;
  struct Panels {
    ObjectRef complete, final, failed, revive, reason, exit, pause, help, loading, timer, stars, iconad, skip, dbl;
    ObjectRef countDown, music, siren;
    // Plain pointers into components of the current scene: null before the first build, and stale
    // once another scene is loaded, so read them through ui after each start.
    Text *timerText, *instruction, *coins, *bonus, *total, *reasonText, *progress;
    Image *logo, *sirenImage;
    Slider* fillbar;
  } ui{};

  void SetUp() override { startGame(); }

  // The game as it starts: its ad service, and a main menu for the exits to go to.
  void startGame() {
    // What is set up here belongs to one run of the game, so it is done again after every restart.
    registerLevelOperations();
    AdService::install(world.rt());
    world.rt().scenes().registerScene("MainMenu", 10, [](Runtime& rt) { rt.CreateObject("MainMenuRoot"); });
  }
  // A new start of the game without progress: a fresh runtime and no save file.
  void freshProgress() {
    // Both the save and its backup go before the restart, so the new run has no old progress to
    // read. Removing a file that does not exist is no error, so this also works before the first
    // save.
    for (const char* f : {"SavedGame.json", "SavedGame.json.bak"}) std::filesystem::remove(world.dataDir() / f);
    world.restart();
    startGame();
  }

  GameObject& panel(Runtime& rt, const char* name, ObjectRef& ref) {
    GameObject& obj = rt.CreateObject(name);
    ref = obj;
    return obj;
  }
  template <class W>
  W& widget(Runtime& rt, const char* name, Transform* parent = nullptr) {
    return rt.CreateObject(name, parent).AddComponent<W>();
  }

  void buildScene(Runtime& rt) {
    // Counts runs of the builder, so a test can tell a rebuilt scene from the one it started.
    ++builds;
    rt.CreateObject("SFXController").transform().setPosition({1, 2, 3});
    auto& p = ui;
    // Panels created without SetActive(false) start out active, so a test that finds one hidden
    // knows that the game code hid it.
    panel(rt, "LevelComplete", p.complete);
    panel(rt, "FinalComplete", p.final);
    GameObject& failed = panel(rt, "LevelFailed", p.failed);
    panel(rt, "ReviveLevel", p.revive).SetActive(false);
    GameObject& reason = panel(rt, "Reason", p.reason);
    // As a child of LevelFailed, the reason counts as shown only while the failed panel is active
    // too.
    reason.transform().setParent(&failed.transform());
    reason.SetActive(false);
    p.logo = &widget<Image>(rt, "Logo", &reason.transform());
    p.reasonText = &widget<Text>(rt, "ReasonText", &reason.transform());
    panel(rt, "GameExit", p.exit);
    panel(rt, "PauseMenu", p.pause);
    panel(rt, "HelpScreen", p.help);
    GameObject& loading = panel(rt, "LoadingScreen", p.loading);
    p.fillbar = &widget<Slider>(rt, "fillbar", &loading.transform());
    p.progress = &widget<Text>(rt, "progress", &loading.transform());
    GameObject& timer = panel(rt, "Timer", p.timer);
    p.timerText = &widget<Text>(rt, "Timer_txt", &timer.transform());
    p.instruction = &widget<Text>(rt, "Instruction", nullptr);
    panel(rt, "Stars", p.stars).SetActive(false);
    panel(rt, "iconad", p.iconad).SetActive(false);
    panel(rt, "skip_panel", p.skip);
    panel(rt, "double_reward_panel", p.dbl);
    p.coins = &widget<Text>(rt, "coins");
    p.bonus = &widget<Text>(rt, "bonus");
    p.total = &widget<Text>(rt, "total");
    GameObject& music = panel(rt, "Music", p.music);
    auto& loop = music.AddComponent<AudioSource>();
    loop.clip = {"music", 30.0f};
    loop.loop = true;
    panel(rt, "CountDownSound", p.countDown).SetActive(false);
    panel(rt, "Siren", p.siren).SetActive(false);
    p.sirenImage = &widget<Image>(rt, "SirenButton");

    GameObject& obj = rt.CreateObject("GameController");
    obj.setTag("GameController");
    gc = &obj.AddComponent<KVT_GameController>();
    // Every reference below is filled in before start runs the first frame.
    auto& e = gc->Game_Elements;
    e.LevelComplete = p.complete;
    e.FinalComplete = p.final;
    e.LevelFailed = p.failed;
    e.ReviveLevel = p.revive;
    e.ReasonObject = p.reason;
    e.GameOverLogo = p.logo;
    e.GameOverText = p.reasonText;
    e.GameExit = p.exit;
    e.PauseMenu = p.pause;
    e.HelpScreen = p.help;
    e.LoadingScreen = p.loading;
    e.Timer = p.timer;
    e.Timer_txt = p.timerText;
    e.InstructionText = p.instruction;
    e.Stars_anim = p.stars;
    gc->SFX_Elements.BGMusicLoops = {p.music};
    gc->SFX_Elements.LevelCompleteSFX = {"level_complete", 2.0f};
    gc->SFX_Elements.LevelFailedSFX = {"level_failed", 2.0f};
    gc->SFX_Elements.CountDown = p.countDown;
    gc->coins = p.coins;
    gc->Bonus_Reward_Text = p.bonus;
    gc->total_Reward_Text = p.total;
    gc->iconad = p.iconad;
    gc->skip_panel = p.skip;
    gc->double_reward_panel = p.dbl;
    gc->fillbar = p.fillbar;
    gc->progress_text = p.progress;
    gc->siren = p.siren;
    gc->Siren_Image = p.sirenImage;
    gc->Siren_OnSprite = "siren_on";
    gc->Siren_OffSprite = "siren_off";
    gc->PlayableLevels = playableLevels;
    gc->ReasonBased = reasonBased;
    gc->States = states;
    // Short delays keep tests quick, and the tests' waits are tuned to them: 1.6 seconds outlasts
    // the win delay, 1 second the loose delay.
    gc->GameWinDelay = 1.0f;
    gc->GameLooseDelay = 0.5f;
    // Level numbers start at 1 but the table at 0, so level 5 ends up in Levels[4]. The order of
    // the pushes is what gives a level its place.
    for (int n = 1; n <= tableSize; ++n) {
      auto it = defs.find(n);
      gc->Levels.push_back(
          LevelContentBuilder::build(rt, it != defs.end() ? it->second : LevelContentBuilder::standIn(n)));
    }
  }

  // Starts the gameplay scene on level `levelInMode` of `mode` and runs its first frame.
  void start(int mode, int levelInMode) {
    // The choice is made before the load, so the controller already finds it while the scene is
    // built and on its first frame.
    auto& gm = GameManager::Instance();
    gm.CurrentMode = mode;
    // This counts within the mode, while defs is keyed by table number: Mega Ramp 3 is started as
    // (2, 3) but defined as defs[58].
    gm.CurrentLevel = levelInMode;
    world.load("GamePlay", [this](Runtime& rt) { buildScene(rt); });
    world.frames(1);
  }

  // An unset reference counts as not shown, and so does an active object under an inactive parent.
  bool shown(const ObjectRef& r) const { return r && r->activeInHierarchy(); }
  // There is no null check, so the save data instance has to exist before this is called.
  SaveData& save() { return *SaveData::Instance(); }
  const std::string& scene() { return world.rt().scenes().activeScene().name; }

  // Analytics events written so far, by name.
  std::vector<std::string> analyticsEvents() const {
    // Stays empty when no file has been written yet, so a caller that takes back() needs at least
    // one event on disk.
    std::vector<std::string> names;
    std::ifstream in(world.dataDir() / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
      // Parsing with exceptions off turns a broken line into a discarded value, which is then
      // skipped instead of ending the test.
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("type", "") == "event") names.push_back(j.value("name", ""));
    }
    return names;
  }
};

}  // namespace crank::test
