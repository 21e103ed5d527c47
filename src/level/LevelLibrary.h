#pragma once
// All level data files of a folder, read and checked. A file that cannot be used is left out
// with one error naming it and its bad field; the other files still load.

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelDefinition.h"

namespace crank {

class LevelLibrary {
 public:
  // Reads every *.json file of the folder in file-name order.
  static LevelLibrary load(const std::filesystem::path& folder);

  const std::vector<LevelDefinition>& levels() const { return levels_; }  // by level number
  const std::vector<std::string>& errors() const { return errors_; }
  const LevelDefinition* find(int number) const;
  int highestNumber() const { return levels_.empty() ? 0 : levels_.back().number(); }

  void add(LevelDefinition level);  // refuses a second file for the same level number

 private:
  std::vector<LevelDefinition> levels_;
  std::vector<std::string> errors_;
};

}  // namespace crank
