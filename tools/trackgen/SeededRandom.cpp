/*
 * Moves a 64-bit counter on by a fixed odd step and mixes its bits; the other draws are built on
 * that one.
 */
#include "trackgen/SeededRandom.h"

namespace crank::trackgen {

uint64_t SeededRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SeededRandom::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double SeededRandom::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// When hi <= lo nothing is drawn, so the sequence stays where it was.
int SeededRandom::between(int lo, int hi) {
  if (hi <= lo) return lo;
  return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

bool SeededRandom::chance(double p) { return uniform() < p; }

}  // namespace crank::trackgen
