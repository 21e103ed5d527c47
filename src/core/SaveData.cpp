/*
 * Builds the progress record, hands out the one held by the current runtime, and keeps coin
 * changes and flag lookups within range.
 */
#include "core/SaveData.h"

#include <climits>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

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

namespace {
// The wrapper is what the runtime stores, so the pointer inside can stay null until a record is
// assigned.
struct LoadedRecord {
  std::unique_ptr<SaveData> record;
};
}  // namespace

std::unique_ptr<SaveData>& SaveData::Instance() { return Runtime::current().service<LoadedRecord>().record; }

void SaveData::addCoins(long long amount) {
  // Summed in long long, since an int total could overflow: 2147483000 plus 1000 gives 2147484000
  // and is held at 2147483647, while 50 plus -80 gives -30 and is held at 0.
  const long long sum = static_cast<long long>(Coins) + amount;
  if (sum > INT_MAX || sum < 0) {
    const long long capped = sum > INT_MAX ? INT_MAX : 0;
    Log::warning("Coins " + std::to_string(Coins) + " plus " + std::to_string(amount) +
                 " is out of range: the balance is held at " + std::to_string(capped));
    Coins = static_cast<int>(capped);
    return;
  }
  Coins = static_cast<int>(sum);
}

// Shared by the four flag accessors; the sign is tested before the cast, which would turn -1 into
// a huge size.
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
