#pragma once
// One game-over reason, picked by the reason index a loss is reported with.

#include <string>

namespace crank {

struct GameOver {
  std::string Icon;    // sprite shown in the game-over logo
  std::string Reason;  // text shown under it
};

}  // namespace crank
