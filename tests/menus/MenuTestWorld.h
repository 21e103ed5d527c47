#pragma once
// A test world for the menu controllers: a fresh game, an ad service, and
// stand-in scenes under the game's scene names so that loads have somewhere to go.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "menus/KVT_SplashScreen.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Application.h"
#include "support/TestWorld.h"

namespace crank::test {

class MenuTest : public ::testing::Test {
 protected:
  TestWorld world{60.0f};
  AdService* ads = nullptr;

  void SetUp() override {
    ads = &AdService::install(world.rt());
    for (const char* n : {"SplashScreen", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"})
      stubs.push_back(n);
    int index = 0;
    for (const auto& n : stubs) world.rt().scenes().registerScene(n, index++, [n](Runtime& rt) { rt.CreateObject(n + "Stub"); });
  }

  // Builds a scene under one of the game's names (replacing its stand-in) and starts it.
  void build(const std::string& name, const std::function<void(Runtime&)>& builder) {
    int index = 0;
    for (size_t i = 0; i < stubs.size(); ++i)
      if (stubs[i] == name) index = static_cast<int>(i);
    world.rt().scenes().registerScene(name, index, builder);
    world.rt().scenes().buildNow(world.rt(), name);
    world.frames(1);
  }
  std::string scene() { return world.rt().scenes().activeScene().name; }

  // The progress as the next run would load it from the save file.
  static SaveData saved() {
    auto live = std::move(SaveData::Instance());
    SaveData::Instance() = std::make_unique<SaveData>();
    KVT_SaveLoad::LoadProgress();
    SaveData copy = *SaveData::Instance();
    SaveData::Instance() = std::move(live);
    return copy;
  }
  static SaveData& save() {
    if (!SaveData::Instance()) {
      SaveData::Instance() = std::make_unique<SaveData>();
      GameManager::Instance().Initialized = true;
    }
    return *SaveData::Instance();
  }

 private:
  std::vector<std::string> stubs;
};

}  // namespace crank::test
