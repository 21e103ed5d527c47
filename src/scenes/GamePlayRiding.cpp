#include "scenes/GamePlayRiding.h"

#include "menus/BikeRoster.h"
#include "riding/RidingContent.h"

namespace crank::scenes::gameplay {

void buildRiding(Runtime& rt, KVT_GameController& gc) {
  std::vector<BikeRatings> bikes;
  for (const auto& b : BikeRoster::load())
    bikes.push_back({b.name, b.speed, b.handling, b.acceleration, b.frameColor, b.accentColor, b.style, b.jerseyColor,
                     b.pantsColor, b.helmetColor});
  RidingContent::build(rt, gc, bikes);
}

}  // namespace crank::scenes::gameplay
