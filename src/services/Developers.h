#pragma once
// The developer accounts whose games the cross-promotion panel can list. An account's name is
// the name of its list file and icon folder under "CrossPromotion/".

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Operations.h"

namespace crank {

enum class Developers { CranksetStudio = 0, PedalWorks = 1, RampRiders = 2, TrailForge = 3, DirtLineGames = 4 };

// Its enumerator name; empty for a value outside the five.
std::string developerName(Developers d);

template <>
struct EnumNames<Developers> {
  static const std::vector<std::pair<std::string, int>>& names();
};

}  // namespace crank
