#pragma once
// A scene-building command: names the direct children of its object after a pattern with a
// number marker, "Level-%d" giving Level-1, Level-2, ...

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/NameRules.h"

namespace crank {

class ChildRenaming : public Component {
 public:
  std::string Name = "Level-%d";
  NameRules _rule = NameRules::NoZero;

  void Rename();
  void Rename(GameObject& obj, int Index);
  // The name Rename gives the child numbered Index.
  std::string nameFor(int Index) const;

 private:
  std::vector<std::string> split{"%d"};
};

}  // namespace crank
