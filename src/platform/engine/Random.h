#pragma once
// The game's one source of randomness, seeded so that runs and tests repeat exactly.

#include <cstdint>

namespace crank {

class Random {
 public:
  static void seed(std::uint64_t s);
  static std::uint64_t currentSeed();
  static float value();                            // [0, 1)
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static std::uint64_t next();
  // Draws taken since the last seed: with the seed, where the source stands.
  static std::uint64_t draws();
};

}  // namespace crank
