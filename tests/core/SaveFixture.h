#pragma once
// A test world (a fresh game: no record, GameManager not initialised) and file helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "core/SaveFileFormat.h"
#include "support/TestWorld.h"

namespace crank::test {

struct SaveFixture : ::testing::Test {
  TestWorld world;

  // What a new start of the program sees: no record, GameManager not initialised.
  void freshProcess() { world.restart(); }

  static SaveData& save() { return *SaveData::Instance(); }
  static std::filesystem::path savePath() { return KVT_SaveLoad::GetSavePath(); }

  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  }

  // The unusable save files kept aside, oldest name first.
  static std::vector<std::filesystem::path> corruptFiles() {
    std::vector<std::filesystem::path> out;
    const std::string prefix = std::filesystem::path(KVT_SaveLoad::corruptPath()).filename().string();
    for (const auto& e : std::filesystem::directory_iterator(savePath().parent_path()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static void removeCorruptFiles() {
    for (const auto& p : corruptFiles()) std::filesystem::remove(p);
  }

  // Loads the file the way a scene controller's start does.
  static void loadFresh() {
    SaveData::Instance() = std::make_unique<SaveData>();
    KVT_SaveLoad::LoadProgress();
  }

  // A saved record that differs from the defaults in every member.
  static void saveProgressed(int coins = 300) {
    SaveData::Instance() = std::make_unique<SaveData>();
    auto& r = save();
    r.Level = 5;
    r.megaramp_level = 3;
    r.MusicOn = false;
    r.Coins = coins;
    r.currentCar = 2;
    r.initData = true;
    r.Players[3] = true;
    r.LevleReward[10] = true;
    KVT_SaveLoad::SaveProgress();
  }

  static bool isDefault(const SaveData& r) {
    const SaveData d;
    return r.Level == d.Level && r.megaramp_level == d.megaramp_level && r.Coins == d.Coins &&
           r.currentCar == d.currentCar && r.MusicOn == d.MusicOn && r.Players == d.Players &&
           r.initData == d.initData && r.LevleReward == d.LevleReward;
  }
};

}  // namespace crank::test
