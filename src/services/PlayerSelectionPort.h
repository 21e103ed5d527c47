#pragma once
// What the free-coins panel needs of the bike-selection controller (menus layer, above this
// one): refreshing its coin counters after a reward.

namespace crank {

class PlayerSelectionPort {
 public:
  virtual ~PlayerSelectionPort() = default;
  virtual void CheckCoins() = 0;
};

}  // namespace crank
