/*
 * Defines the number styles and their names for lookup by text. ChildRenaming uses each value plus
 * one as the minimum digit count.
 */
#pragma once
// How ChildRenaming writes a child's number.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Operations.h"

namespace crank {

enum class NameRules {
  NoZero = 0,      // 7
  OneZero = 1,     // 07
  DoubleZero = 2,  // 007
};

template <>
struct EnumNames<NameRules> {
  // Names and numbers are repeated by hand and must match the enumerators.
  static const std::vector<std::pair<std::string, int>>& names() {
    static const std::vector<std::pair<std::string, int>> n{{"NoZero", 0}, {"OneZero", 1}, {"DoubleZero", 2}};
    return n;
  }
};

}  // namespace crank
