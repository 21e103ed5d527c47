#pragma once
// Lets the layers above the level flow dress the objects a level file builds: the riding layer
// adds colliders, trigger volumes, rigid bodies and its track components to each piece. A hook
// sees every piece of every level as it is built, with the section it came from ("track",
// "checkpoints", ..., "start", "objectives", "items").

#include <functional>
#include <string>

namespace crank {

class GameObject;
struct LevelPiece;

class LevelBuildHooks {
 public:
  using Hook = std::function<void(GameObject& object, const LevelPiece& piece, const std::string& section)>;

  static void add(const std::string& name, Hook hook);  // replaces a hook of the same name
  static void remove(const std::string& name);
  static void run(GameObject& object, const LevelPiece& piece, const std::string& section);
};

}  // namespace crank
