#pragma once
// How the cross-promotion panel presents a game.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Operations.h"

namespace crank {

enum class Promo { Banner = 0, Frame = 1 };  // icon and name / icon only

template <>
struct EnumNames<Promo> {
  static const std::vector<std::pair<std::string, int>>& names() {
    static const std::vector<std::pair<std::string, int>> n{{"Banner", 0}, {"Frame", 1}};
    return n;
  }
};

}  // namespace crank
