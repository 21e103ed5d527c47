#pragma once
// What one calendar claim gives: a unit naming it ("coins", "car4"...), an amount and its
// picture, plus the words the calendar's own panel shows for it.

#include <string>

namespace crank {

struct Reward {
  std::string unit;
  int reward = 0;
  std::string sprite;
  std::string label;
};

}  // namespace crank
