#pragma once
// The generator's own random source: the same seed gives the same levels on every machine
// (the standard distributions are not fixed across library versions, so none is used).

#include <cstdint>

namespace crank::trackgen {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t next();                  // splitmix64
  double uniform();                 // [0, 1)
  double range(double lo, double hi);
  int between(int lo, int hi);      // lo..hi inclusive
  bool chance(double p);
  double sign() { return chance(0.5) ? 1.0 : -1.0; }

 private:
  uint64_t state_;
};

}  // namespace crank::trackgen
