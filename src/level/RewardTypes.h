#pragma once
// Kinds of completion reward: coins go into the balance, Other is only written to the log.

#include <string>

namespace crank {

enum class RewardTypes { Coins = 0, Other = 1 };

// "Coins", "Other", or the number for values outside the enumeration.
std::string rewardTypeName(RewardTypes t);

}  // namespace crank
