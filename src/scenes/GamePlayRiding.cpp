#include "scenes/GamePlayRiding.h"

#include "camera/CameraViewRig.h"
#include "level/GameTutorial.h"
#include "menus/BikeRoster.h"
#include "platform/engine/Runtime.h"
#include "riding/RidingContent.h"
#include "riding/StuntSpot.h"
#include "scenes/GamePlayTrickHud.h"
#include "ui/CountDown.h"
#include "ui/ScreenNote.h"

namespace crank::scenes::gameplay {

namespace {

// The stunt cluster of the touch controls shows only where stunts happen.
void wireStuntCluster(const RidingScene& riding) {
  if (!riding.touchCanvas) return;
  auto& spot = riding.touchCanvas->AddComponent<StuntSpot>();
  if (Transform* cluster = riding.touchCanvas->transform().find("TouchStunts")) {
    spot.stuntButtons.emplace_back(cluster->gameObject());
    cluster->gameObject().SetActive(false);
  }
}

// Tips before the ride wait for OK and hold the countdown and the clock; tips during the ride
// go to the message line at a calm moment.
void wireTips(Runtime& rt, const RidingScene& riding) {
  if (riding.countdown)
    riding.countdown->holdWhile = [&rt] {
      const auto* tutorial = rt.FindObjectOfType<GameTutorial>();
      return tutorial && tutorial->waitingForOk();
    };
  ScreenNote* line = rt.FindObjectOfType<ScreenNote>(true);
  for (GameTutorial* tutorial : rt.FindObjectsOfType<GameTutorial>(true)) {
    tutorial->messageLine = line;
    tutorial->rideUnderWay = [countdown = ComponentRef<CountDown>(riding.countdown)] {
      const CountDown* c = countdown.get();
      return !c || c->started();
    };
    tutorial->calmMoment = [&rt] { return !StuntSpot::now(rt); };
  }
}

}  // namespace

void buildRiding(Runtime& rt, KVT_GameController& gc) {
  const RidingScene riding = RidingContent::build(rt, gc, BikeRoster::load());
  // The views the CAM button and the C key cycle through, after the follow view.
  if (riding.camera) riding.camera->cameraSwitchView = CameraViewRig::build(rt, *riding.camera);
  buildTrickHud(rt, gc, riding);
  wireStuntCluster(riding);
  wireTips(rt, riding);
}

}  // namespace crank::scenes::gameplay
