/*
 * Pairs the developer accounts with their names; KVT_CrossPromotion builds the paths of its list
 * file and icons from the result of developerName.
 */
#include "services/Developers.h"

namespace crank {

const std::vector<std::pair<std::string, int>>& EnumNames<Developers>::names() {
  static const std::vector<std::pair<std::string, int>> n{
      {"CranksetStudio", 0}, {"PedalWorks", 1}, {"RampRiders", 2}, {"TrailForge", 3}, {"DirtLineGames", 4}};
  return n;
}

std::string developerName(Developers d) {
  for (auto& [name, value] : EnumNames<Developers>::names())
    if (value == static_cast<int>(d)) return name;
  return {};
}

}  // namespace crank
