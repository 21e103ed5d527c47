#pragma once
// The benchmarks measure the real game, so they need its real data files wherever they are
// started from: $CRANKSET_ASSETS if set, else the repository's assets/ as configured at build
// time. Without them a benchmark would quietly measure a stand-in track; it stops instead.

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/engine/Assets.h"

namespace crank::bench {

inline void useRealAssets() {
  namespace fs = std::filesystem;
  fs::path root;
  if (const char* env = std::getenv("CRANKSET_ASSETS"); env && *env)
    root = env;
  else
    root = CRANKSET_REPO_ASSETS;
  if (!fs::is_regular_file(root / "levels" / "career_01.json") || !fs::is_regular_file(root / "bikes" / "roster.json")) {
    std::cerr << "benchmark: no game data in " << root << " (set CRANKSET_ASSETS to the repository's assets folder)\n";
    std::exit(2);
  }
  Assets::setRoot(root);
}

}  // namespace crank::bench
