/*
 * Loads the levels, looks for the bike roster and ends the process with status 2 if either falls
 * short. The constant at the end calls the check during static initialisation, so linking this
 * object is enough to run it.
 */
#include "support/RealAssets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "level/LevelFileCache.h"
#include "platform/engine/Assets.h"

namespace crank::bench {

namespace fs = std::filesystem;

int realLevelCount() {
  // $CRANKSET_ASSETS still wins, for measuring other data; else the tree this was built from.
  const char* env = std::getenv("CRANKSET_ASSETS");
  if (!env || !*env) Assets::setRoot(CRANKSET_SOURCE_ASSETS);
  const auto library = LevelFileCache::load(Assets::path("levels"));
  std::error_code ec;
  const bool roster = fs::is_regular_file(Assets::path("bikes/roster.json"), ec);
  // One bad level file stops the run even when the others loaded, since timings over part of the
  // levels would not compare.
  if (library->levels().empty() || !library->errors().empty() || !roster) {
    std::fprintf(stderr, "benchmark: the game's data files are missing or broken under %s (%zu levels, %zu bad files, %s)\n",
                 Assets::root().string().c_str(), library->levels().size(), library->errors().size(),
                 roster ? "roster found" : "no bikes/roster.json");
    for (const auto& e : library->errors()) std::fprintf(stderr, "  %s\n", e.c_str());
    std::exit(2);
  }
  return static_cast<int>(library->levels().size());
}

namespace {
const int kCheckedAtStart = realLevelCount();
}

}  // namespace crank::bench
