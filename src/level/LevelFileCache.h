#pragma once
// The level library of a folder, parsed once per game (runtime; with no game running, for the
// caller alone) and kept while its files stay as they were: a retry or Next rebuilds the
// gameplay scene without reading 66 JSON files again. Any added, removed, resized or rewritten
// *.json file makes the next call parse the folder again.

#include <filesystem>
#include <memory>

#include "level/LevelLibrary.h"

namespace crank {

class LevelFileCache {
 public:
  static std::shared_ptr<const LevelLibrary> load(const std::filesystem::path& folder);
  static void clear();  // for tests and benchmarks that want a cold parse
};

}  // namespace crank
