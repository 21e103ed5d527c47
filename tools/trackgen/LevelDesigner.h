#pragma once
// Decides what each generated level holds: how long it is, which pieces in which order, how
// wide the road, how big the jumps, how many gates, how tight the clock. Difficulty rises with
// the level's place in its mode, asking more skill (narrower roads, bigger gaps, sharper bends)
// while a fall costs no more than a few seconds back to the last checkpoint. The level number
// seeds every choice, so a level is the same on every run.

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace crank::trackgen {

class LevelDesigner {
 public:
  // Career levels 4-55 and every Mega Ramp level are generated; the others are made by hand.
  static constexpr int kFirstCareer = 4;
  static constexpr int kLastCareer = 55;
  static constexpr int kFirstMegaRamp = 1;
  static constexpr int kLastMegaRamp = 10;

  // `used` collects the instructions written so far; a level's that is taken already gets its
  // place added, so that the Career's instructions stay apart.
  static nlohmann::ordered_json career(int index, std::set<std::string>* used = nullptr);
  static nlohmann::ordered_json megaRamp(int index);
};

}  // namespace crank::trackgen
