#pragma once
// One bike of the showroom roster: the roster's bike (its ratings 0..100, its price in coins,
// its name) and the model that shows it.

#include "core/RosterBike.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

struct PlayerAttributes : RosterBike {
  ObjectRef PlayerObject;
};

}  // namespace crank
