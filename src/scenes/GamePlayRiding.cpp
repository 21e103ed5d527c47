#include "scenes/GamePlayRiding.h"

#include "camera/CameraViewRig.h"
#include "menus/BikeRoster.h"
#include "riding/RidingContent.h"
#include "scenes/GamePlayTrickHud.h"

namespace crank::scenes::gameplay {

void buildRiding(Runtime& rt, KVT_GameController& gc) {
  std::vector<BikeRatings> bikes;
  for (const auto& b : BikeRoster::load())
    bikes.push_back({b.name, b.speed, b.handling, b.acceleration, b.frameColor, b.accentColor, b.style, b.jerseyColor,
                     b.pantsColor, b.helmetColor});
  const RidingScene riding = RidingContent::build(rt, gc, bikes);
  // The views the CAM button and the C key cycle through, after the follow view.
  if (riding.camera) riding.camera->cameraSwitchView = CameraViewRig::build(rt, *riding.camera);
  buildTrickHud(rt, gc, riding);
}

}  // namespace crank::scenes::gameplay
