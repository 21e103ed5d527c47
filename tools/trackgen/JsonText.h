#pragma once
// Writes a level as the hand-made files are laid out: one top-level member per line, one
// piece per line inside the arrays, numbers with at most two decimals. The same value always
// gives the same bytes.

#include <string>

#include <nlohmann/json.hpp>

namespace crank::trackgen {

class JsonText {
 public:
  static std::string level(const nlohmann::ordered_json& level);
  static std::string compact(const nlohmann::ordered_json& value);
  static std::string number(double v);
};

}  // namespace crank::trackgen
