/*
 * Holds the one table that pairs ad placements with their names, and searches it from value to
 * name for log lines.
 */
#include "services/AdPlacement.h"

namespace crank {

const std::vector<std::pair<std::string, int>>& EnumNames<AdPlacement>::names() {
  // Kept in step with the enum by hand. The values are not contiguous, so they can't serve as
  // indexes.
  static const std::vector<std::pair<std::string, int>> n{
      {"MainMenu", 1},       {"SelectionScene", 2}, {"FinalScene", 3},     {"OnSuccess", 4},
      {"OnFailure", 5},      {"OnPause", 6},        {"StoreScene", 7},     {"Gameplay", 8},
      {"MidScene1", 9},      {"MidScene2", 10},     {"MidScene3", 11},     {"AppExit", 12},
      {"LoadingScene1", 13}, {"LoadingScene2", 14}, {"onReward", 15},      {"Default", 27}};
  return n;
}

std::string adPlacementName(AdPlacement p) {
  for (auto& [name, value] : EnumNames<AdPlacement>::names())
    if (value == static_cast<int>(p)) return name;
  // A value of 20, which has no entry, gives "20".
  return std::to_string(static_cast<int>(p));
}

}  // namespace crank
