#pragma once
// A reward band of a level: what it pays when the share of the level time left at completion
// lies within [MinTime, MaxTime] percent (both inclusive).

#include <vector>

#include "level/RewardTypes.h"

namespace crank {

struct Reward_Info {
  RewardTypes RewardType = RewardTypes::Coins;
  int RewardAmount = 0;
};

struct Reward_Data {
  int MinTime = 0;
  int MaxTime = 0;
  std::vector<Reward_Info> RewardInfo;
};

}  // namespace crank
