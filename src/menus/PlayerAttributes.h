#pragma once
// One bike of the showroom roster: its model and its ratings (0..100) and price in coins.

#include <string>

#include "platform/engine/ObjectRef.h"

namespace crank {

struct PlayerAttributes {
  ObjectRef PlayerObject;
  int Speed = 0;
  int Handling = 0;
  int Acceleration = 0;
  int Race = 0;
  int Price = 0;
  std::string Name;  // shown with the model
};

}  // namespace crank
