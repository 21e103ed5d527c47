#pragma once
// One level as the gameplay controller sees it: its content root, placed items, objectives in
// order, clock and reward bands. Scene objects are held as references that empty when the
// object goes, since every level but the current one is destroyed at level start.

#include <optional>
#include <string>
#include <vector>

#include "level/MedalTargets.h"
#include "level/Reward_Data.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

struct Objectives_Info {
  ObjectRef FinishPoint;                   // may be empty: the instruction alone, done by any TaskComplete
  std::optional<std::string> Instruction;  // empty text warns at level start, unset does not
};

struct ItemSpawner {
  ObjectRef Item;
  ObjectRef SpawnPoint;  // its transform's world pose is copied onto the item once
};

struct Level_Data {
  ObjectRef LevelObject;
  std::vector<ItemSpawner> Items;
  std::vector<Objectives_Info> Objectives;
  bool isTimeBased = false;
  int Minutes = 0;
  int Seconds = 0;
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;
  std::optional<MedalTargets> Medals;
};

}  // namespace crank
