/*
 * Maps a reward kind to text, falling back to the number for unlisted values.
 */
#include "level/RewardTypes.h"

namespace crank {

std::string rewardTypeName(RewardTypes t) {
  switch (t) {
    case RewardTypes::Coins: return "Coins";
    case RewardTypes::Other: return "Other";
  }
  return std::to_string(static_cast<int>(t));
}

}  // namespace crank
