/*
 * Picks the asset folder by precedence: the root set in code, then CRANKSET_ASSETS, then assets
 * under CRANKSET_SOURCE_DIR, then a path relative to the working directory.
 */
#include "platform/engine/Assets.h"

#include <cstdlib>
#include <optional>

namespace crank {

static std::optional<std::filesystem::path>& chosenRoot() {
  static std::optional<std::filesystem::path> r;
  return r;
}

void Assets::setRoot(const std::filesystem::path& root) { chosenRoot() = root; }

std::filesystem::path Assets::root() {
  if (chosenRoot()) return *chosenRoot();
  // An empty variable counts as unset.
  if (const char* env = std::getenv("CRANKSET_ASSETS"); env && *env) return env;
  if (const char* src = std::getenv("CRANKSET_SOURCE_DIR"); src && *src)
    return std::filesystem::path(src) / "assets";
  return "assets";
}

}  // namespace crank
