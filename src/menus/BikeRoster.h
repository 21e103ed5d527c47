#pragma once
// The bikes the game offers, read from "bikes/roster.json" in the assets: for each bike its
// name, ratings, price and colours. The showroom and the gameplay scene build their models
// from it.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Color.h"

namespace crank {

struct RosterBike {
  std::string name;
  int speed = 0, handling = 0, acceleration = 0, race = 0;
  int price = 0;
  Color frameColor = Color::white();
  Color accentColor = Color::black();
  // Looks: the kind of bike ("bmx", "road", ...; see BikeStyle) and the rider's kit. A
  // missing jersey takes the accent colour and a missing helmet the frame colour.
  std::string style;
  Color jerseyColor = Color::black();
  Color pantsColor{0.16f, 0.17f, 0.2f, 1.0f};
  Color helmetColor = Color::white();
};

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
