/*
 * Turns the level library into a table where level n sits at index n - 1. build walks the numbers
 * up to the highest and fills or blanks each entry. Numbers without a definition are collected and
 * logged as one warning, shortened by ranges.
 */
#include "level/LevelTable.h"

#include "level/LevelContentBuilder.h"
#include "platform/engine/Log.h"

namespace crank {

namespace {
// "4-55, 57-65" from a sorted list of numbers.
std::string ranges(const std::vector<int>& numbers) {
  // {4, 5, 6, 9} gives "4-6, 9"; an empty list gives an empty string.
  std::string out;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(numbers[i]);
    if (j > i) out += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return out;
}
}  // namespace

std::vector<Level_Data> LevelTable::build(Runtime& rt, const LevelLibrary& library, int played) {
  for (const auto& e : library.errors()) Log::error("Level file " + e);
  std::vector<Level_Data> table;
  std::vector<int> missing;
  for (int n = 1; n <= library.highestNumber(); ++n) {
    const LevelDefinition* def = library.find(n);
    if (!def) missing.push_back(n);
    // A blank entry keeps later levels at their index.
    if (played != 0 && n != played)
      table.emplace_back();
    else
      table.push_back(LevelContentBuilder::build(rt, def ? *def : LevelContentBuilder::standIn(n)));
  }
  if (!missing.empty())
    Log::warning("Levels without a level file ride a stand-in track: " + ranges(missing));
  return table;
}

}  // namespace crank
