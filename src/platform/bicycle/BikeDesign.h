#pragma once
// What makes one bike of the garage differ from another: handling stats and looks. The game
// fills one per bike from its data and hands it to BikeBuilder.

#include <string>

#include "platform/engine/Color.h"

namespace crank {

struct BikeDesign {
  std::string name = "bike";
  float topSpeed = 45.0f;     // km/h on flat ground at the usual pedalling power (800)
  float acceleration = 1.0f;  // scales the pedal drive; 1 is an ordinary bike
  float handling = 1.0f;      // scales steering lock and how quickly the bike leans
  float legsPower = 800.0f;   // pedalling power before the track first sets it
  float crashTime = 3.0f;     // seconds a crashed bike lies before it asks for a restart
  float mass = 250.0f;        // bike and rider, kg
  // Looks: a BikeStyle name, the paint, and the rider's kit (riderColor is the jersey).
  std::string style = "mountain";
  Color frameColor{0.85f, 0.1f, 0.1f, 1.0f};
  Color accentColor{0.12f, 0.12f, 0.14f, 1.0f};
  Color riderColor{0.15f, 0.35f, 0.8f, 1.0f};
  Color pantsColor{0.16f, 0.17f, 0.2f, 1.0f};
  Color helmetColor{0.95f, 0.95f, 0.95f, 1.0f};
};

}  // namespace crank
