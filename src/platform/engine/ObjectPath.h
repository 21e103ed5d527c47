#pragma once
// A name for an object that finds it again in a scene built the same way: the names from its
// root down, "/"-separated, each with "[k]" when it is the k-th (from 0) of siblings sharing its
// name. Recordings name the buttons a player pressed this way.

#include <string>

namespace crank {

class GameObject;
class Runtime;

std::string objectPath(const GameObject& object);
// The object at that path among the live objects, or nullptr.
GameObject* findObjectByPath(Runtime& rt, const std::string& path);

}  // namespace crank
