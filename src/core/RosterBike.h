#pragma once
// One bike of the game, as the roster file ("bikes/roster.json") gives it: what the showroom
// shows and sells, and what the ride builds. The ratings and the price keep the showroom's
// names. A field the file leaves out keeps the default here.

#include <string>

#include "platform/engine/Color.h"

namespace crank {

struct RosterBike {
  std::string Name;
  int Speed = 0, Handling = 0, Acceleration = 0, Race = 0;  // ratings, 0..100
  int Price = 0;                                            // earned coins
  Color frameColor = Color::white();
  Color accentColor = Color::black();
  // Looks: the kind of bike ("bmx", "road", ...; see BikeStyle) and the rider's kit. A
  // missing jersey takes the accent colour and a missing helmet the frame colour.
  std::string style{};
  Color jerseyColor = Color::black();
  Color pantsColor{0.16f, 0.17f, 0.2f, 1.0f};
  Color helmetColor = Color::white();
};

}  // namespace crank
