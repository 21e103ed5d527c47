#pragma once
// The bikes the game offers, read from "bikes/roster.json" in the assets: for each bike its
// name, ratings, price and colours. The showroom and the gameplay scene build their models
// from it.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RosterBike.h"

namespace crank {

class BikeRoster {
 public:
  static constexpr int kMaxBikes = 8;  // the save file holds eight owned flags
  static constexpr int kMaxPrice = 1'000'000'000;

  // Bikes in roster order. A missing or damaged file gives a warning and an empty list, and so
  // does a rating outside 0..100, a price outside 0..kMaxPrice or a colour part outside 0..1
  // (the warning names the field); a colour that is not a list keeps its default; entries past
  // the eighth are dropped.
  static std::vector<RosterBike> load(const std::string& relativePath = "bikes/roster.json");
  static std::vector<RosterBike> fromJson(const nlohmann::json& j, std::string& error);
  // The same from the file's text; `name` names it in the warning. Fuzzed.
  static std::vector<RosterBike> fromText(std::string_view text, const std::string& name);
};

}  // namespace crank
