/*
 * Serves repeatable pseudo-random numbers from a Mersenne Twister held by the current Runtime;
 * floats and ranged ints both take their bits through next(), which keeps the draw count in step
 * with the engine.
 */
#include "platform/engine/Random.h"

#include <random>
#include "platform/engine/Runtime.h"

namespace crank {
namespace {
struct Source {
  std::uint64_t seed = 20261222;
  std::mt19937_64 engine{20261222};
  std::uint64_t draws = 0;
};
Source& src() { return Runtime::current().service<Source>(); }
}  // namespace

void Random::seed(std::uint64_t s) {
  src().seed = s;
  src().engine.seed(s);
  src().draws = 0;
}
std::uint64_t Random::currentSeed() { return src().seed; }
std::uint64_t Random::next() {
  ++src().draws;
  return src().engine();
}
std::uint64_t Random::draws() { return src().draws; }

// Our own mapping from raw bits: the standard distributions differ between libraries.
float Random::value() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * value(); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits first, since hi - lo can overflow int: from INT_MIN to INT_MAX the span is
  // 4294967295.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(next() % span));
}

}  // namespace crank
