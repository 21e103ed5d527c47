#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameStartup.h"
#include "core/SaveFixture.h"

namespace crank {
namespace {

using test::SaveFixture;

// What every scene controller does when it starts.
struct StartingController : Component {
  void Start() override {
    if (!GameManager::Instance().Initialized) InitializeGame();
  }
};

void buildFirstScene(Runtime& rt) { rt.CreateObject("controller").AddComponent<StartingController>(); }

TEST_F(SaveFixture, TheFirstSceneToStartLoadsTheSaveFileOncePerProcess) {
  // Fresh data directory: the file is created in the layout.
  world.load("SplashScreen", buildFirstScene);
  world.frames(1);
  const std::string path = savePath().string();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_TRUE(world.log().contains("New Game Creation Successful --> " + path));
  EXPECT_EQ(readFile(path), SaveFileFormat::write(save()));
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(path));

  // Later scenes of the same process do not load again.
  save().Coins = 25;
  KVT_SaveLoad::SaveProgress();
  world.log().clear();
  world.load("MainMenu", buildFirstScene);
  world.frames(1);
  EXPECT_FALSE(world.log().contains("Game Load Successful"));
  EXPECT_EQ(save().Coins, 25);

  // The next run, after the coin count was edited by hand and the backup removed: progress
  // starts over.
  auto j = nlohmann::ordered_json::parse(readFile(path));
  j["Coins"] = 1000000;
  writeFile(path, j.dump(4));
  std::filesystem::remove(KVT_SaveLoad::backupPath());
  freshProcess();
  world.log().clear();
  world.load("SplashScreen", buildFirstScene);
  world.frames(1);
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Save file modification detected, Resetting your progress !"));
  EXPECT_TRUE(world.log().contains("Game Load Successful --> " + path));
  EXPECT_EQ(save().Coins, 0);
  EXPECT_EQ(nlohmann::ordered_json::parse(readFile(path))["Coins"], 0);
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(path));
}

TEST_F(SaveFixture, StartUpLoadsAgainWhenTheRecordWentMissing) {
  InitializeGame();
  SaveData::Instance().reset();
  InitializeGame();
  EXPECT_TRUE(SaveData::Instance());
}

}  // namespace
}  // namespace crank
