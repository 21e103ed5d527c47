#pragma once
// The persisted progress record. Member order is the order of the save file and of the
// hashed text.

#include <memory>
#include <string>
#include <vector>

namespace crank {

class SaveData {
 public:
  static constexpr int kPlayerCount = 8;
  static constexpr int kRewardFlagCount = 65;

  int Level = 1;
  int megaramp_level = 1;
  int Coins = 0;
  int currentCar = 0;
  bool MusicOn = true;
  std::vector<bool> Players = defaultPlayers();
  bool initData = false;
  std::string hashOfSaveData;
  std::vector<bool> LevleReward = std::vector<bool>(kRewardFlagCount, false);

  SaveData() = default;
  // The hashed copy's constructor: defaults first, then these values; megaramp_level,
  // MusicOn and hashOfSaveData keep their defaults.
  SaveData(int level, int coins, std::vector<bool> players, std::vector<bool> levleReward,
           int currentCar, bool initData);

  // The running game's record (one per runtime); empty until a scene controller's start-up
  // step fills it.
  static std::unique_ptr<SaveData>& Instance();

  // Adds `amount` coins (a negative amount takes them). The balance stays within 0..INT_MAX:
  // a sum past either end is capped and logged instead of wrapping round.
  void addCoins(long long amount);

  // Safe reads and writes of the flag arrays: out-of-range indices read false and write nothing.
  bool playerOwned(int index) const;
  void setPlayerOwned(int index, bool owned);
  bool rewardFlag(int index) const;
  void setRewardFlag(int index, bool on);

 private:
  static std::vector<bool> defaultPlayers() {
    std::vector<bool> p(kPlayerCount, false);
    p[0] = true;
    return p;
  }
};

}  // namespace crank
