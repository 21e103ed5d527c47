#include "scenes/GamePlayRiding.h"

#include "camera/CameraViewRig.h"
#include "core/GameManager.h"
#include "level/GameTutorial.h"
#include "level/KVT_GameController.h"
#include "level/LevelDefinition.h"
#include "menus/BikeRoster.h"
#include "platform/engine/Runtime.h"
#include "riding/GamePlayManager.h"
#include "riding/GhostRecorder.h"
#include "riding/GhostRider.h"
#include "riding/RidingContent.h"
#include "riding/StuntSpot.h"
#include "scenes/GamePlayRecords.h"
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

// The ride is recorded as a ghost, and the level's kept ghost rides beside it.
void wireGhost(KVT_GameController& gc, const RidingScene& riding) {
  if (!riding.manager) return;
  const GameManager& game = GameManager::Instance();
  const int first = levelNumber(static_cast<GameMode>(game.CurrentMode), 1);
  const int level = game.CurrentLevel >= first ? game.CurrentLevel - first + 1 : game.CurrentLevel;
  GameObject& host = riding.manager->gameObject();
  auto& recorder = host.AddComponent<GhostRecorder>();
  recorder.countdown = riding.countdown;
  recorder.controller = &gc;
  recorder.manager = riding.manager;
  recorder.mode = game.CurrentMode;
  recorder.level = level;
  auto& ghost = host.AddComponent<GhostRider>();
  ghost.countdown = riding.countdown;
  ghost.manager = riding.manager;
  ghost.mode = game.CurrentMode;
  ghost.level = level;
}

}  // namespace

void buildRiding(Runtime& rt, KVT_GameController& gc) {
  const RidingScene riding = RidingContent::build(rt, gc, BikeRoster::load());
  // The views the CAM button and the C key cycle through, after the follow view.
  if (riding.camera) riding.camera->cameraSwitchView = CameraViewRig::build(rt, *riding.camera);
  buildTrickHud(rt, gc, riding);
  buildRideRecords(rt, gc, riding);
  wireStuntCluster(riding);
  wireTips(rt, riding);
  wireGhost(gc, riding);
}

}  // namespace crank::scenes::gameplay
