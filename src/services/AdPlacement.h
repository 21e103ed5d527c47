#pragma once
// The ad service's placement identifiers, passed with every request.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Operations.h"

namespace crank {

enum class AdPlacement {
  MainMenu = 1,
  SelectionScene = 2,
  FinalScene = 3,
  OnSuccess = 4,
  OnFailure = 5,
  OnPause = 6,
  StoreScene = 7,
  Gameplay = 8,
  MidScene1 = 9,
  MidScene2 = 10,
  MidScene3 = 11,
  AppExit = 12,
  LoadingScene1 = 13,
  LoadingScene2 = 14,
  onReward = 15,
  Default = 27,
};

// The placement's name as written in log lines ("OnPause"); the number for unknown values.
std::string adPlacementName(AdPlacement p);

template <>
struct EnumNames<AdPlacement> {
  static const std::vector<std::pair<std::string, int>>& names();
};

}  // namespace crank
