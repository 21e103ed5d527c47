// What refusing a level whose colliders pile up costs: reading a 1,000-piece file laid out as
// the piles that cost the physics the square of their number, stacked, nested, as thin plates
// and as crossing rods. Each must be refused in well under a second and a few megabytes;
// "peak_rss_mb" is the whole benchmark process's peak so far. For scale, the game's own
// levels are read and checked too.
//   build/default/bench/collider_check_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "level/LevelFileParser.h"
#include "level/LevelLibrary.h"
#include "platform/engine/Assets.h"

namespace {

using namespace crank;

constexpr int kPieces = 1000;

std::string pos(double x, double z) { return "\"position\": [" + std::to_string(x) + ", 0, " + std::to_string(z) + "]"; }

// The 1,000 pieces of one layout, as a level file.
std::string pile(int layout) {
  std::string section = "track", pieces;
  auto add = [&](const std::string& fields) { pieces += (pieces.empty() ? "{" : ", {") + fields + "}"; };
  switch (layout) {
    case 0:  // stacked at one point
      for (int i = 0; i < kPieces; ++i) add(pos(0, 0));
      break;
    case 1: {  // one piece holding the rest, all at one point
      std::string children;
      for (int i = 1; i < kPieces; ++i) children += (i > 1 ? ", {" : "{") + pos(0, 0) + "}";
      add(pos(0, 0) + ", \"children\": [" + children + "]");
      break;
    }
    case 2:  // thin plates side by side, overlapping, as props
      section = "props";
      for (int i = 0; i < kPieces; ++i) add(pos(0.05 * i, 0) + ", \"size\": [4, 0.02, 4]");
      break;
    default:  // long rods crossing each other, as props
      section = "props";
      for (int i = 0; i < kPieces; ++i)
        add(pos(0.2 * i, 0) + ", \"size\": [0.1, 0.1, 30], \"rotation\": [0, " + std::to_string(0.36 * i) + ", 0]");
      break;
  }
  return R"({"mode": "Career", "index": 2, "Objectives": [], ")" + section + "\": [" + pieces + "]}";
}

double peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_RefusePile(benchmark::State& state) {
  const std::string text = pile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const LevelParse p = LevelFileParser::parseText(text, "pile.json");
    if (p.ok()) state.SkipWithError("the pile was not refused");
    benchmark::DoNotOptimize(p.error.data());
  }
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_RefusePile)->ArgName("stacked_nested_plates_rods")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ReadTheRealLevels(benchmark::State& state) {
  const auto folder = Assets::path("levels");
  size_t levels = 0;
  for (auto _ : state) levels = LevelLibrary::load(folder).levels().size();
  state.counters["levels"] = static_cast<double>(levels);
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_ReadTheRealLevels)->Unit(benchmark::kMillisecond);

}  // namespace
