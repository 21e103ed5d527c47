/*
 * Keeps one program-wide list of named callbacks and calls them in list order for each object
 * handed to run.
 */
#include "level/LevelBuildHooks.h"

#include <utility>
#include <vector>

namespace crank {

namespace {
// Built on first use, so a hook can be added even while other files' static objects are still
// being initialised.
std::vector<std::pair<std::string, LevelBuildHooks::Hook>>& hooks() {
  static std::vector<std::pair<std::string, LevelBuildHooks::Hook>> h;
  return h;
}
}  // namespace

void LevelBuildHooks::add(const std::string& name, Hook hook) {
  for (auto& [n, h] : hooks())
    if (n == name) {
      h = std::move(hook);
      return;
    }
  hooks().emplace_back(name, std::move(hook));
}

void LevelBuildHooks::remove(const std::string& name) {
  std::erase_if(hooks(), [&](auto& p) { return p.first == name; });
}

void LevelBuildHooks::run(GameObject& object, const LevelPiece& piece, const std::string& section) {
  // A hook must not add or remove hooks from here, since changing the vector would invalidate this
  // loop.
  for (auto& [name, hook] : hooks())
    if (hook) hook(object, piece, section);
}

}  // namespace crank
