#pragma once
// The bikes the game offers, read from "bikes/roster.json" in the assets: for each bike its
// name, ratings, price and colours. The showroom and the gameplay scene build their models
// from it.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/widgets/Color.h"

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

  // Bikes in roster order. A missing or damaged file gives a warning and an empty list;
  // entries past the eighth are dropped, ratings are clamped to 0..100, prices to 0 and up.
  static std::vector<RosterBike> load(const std::string& relativePath = "bikes/roster.json");
  static std::vector<RosterBike> fromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace crank
