#include "core/SaveData.h"

namespace crank {

SaveData::SaveData(int level, int coins, std::vector<bool> players, std::vector<bool> levleReward,
                   int currentCar_, bool initData_)
    : SaveData() {
  Level = level;
  Coins = coins;
  Players = std::move(players);
  LevleReward = std::move(levleReward);
  currentCar = currentCar_;
  initData = initData_;
}

std::unique_ptr<SaveData>& SaveData::Instance() {
  static std::unique_ptr<SaveData> instance;
  return instance;
}

static bool inRange(const std::vector<bool>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size();
}

bool SaveData::playerOwned(int index) const { return inRange(Players, index) && Players[static_cast<size_t>(index)]; }
void SaveData::setPlayerOwned(int index, bool owned) {
  if (inRange(Players, index)) Players[static_cast<size_t>(index)] = owned;
}
bool SaveData::rewardFlag(int index) const {
  return inRange(LevleReward, index) && LevleReward[static_cast<size_t>(index)];
}
void SaveData::setRewardFlag(int index, bool on) {
  if (inRange(LevleReward, index)) LevleReward[static_cast<size_t>(index)] = on;
}

}  // namespace crank
