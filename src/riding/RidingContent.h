#pragma once
// The riding half of the gameplay scene: the rider-control object "gameScenario" with its input
// bridge, one bike per roster entry (only the chosen one active) with its track, pedalling and
// stunt-view components, the follow camera and the stunt camera rig, the gameplay manager, the
// countdown and the revive offer on the controller's object, the HUD's riding buttons, the
// fading canvas with its revive notice, the finish effects and the touch controls. Bikes and
// the start point of every level are tied together as level items, so the level controller
// puts them at the level's start when it starts.

#include <string>
#include <vector>

#include "core/RosterBike.h"

namespace crank {

class BikeCamera;
class CountDown;
class GameObject;
class GamePlayManager;
class KVT_GameController;
class Runtime;
class TouchControlsLayout;
class controlHub;

struct RidingScene {
  controlHub* hub = nullptr;
  std::vector<GameObject*> bikes;
  GameObject* spawnPoint = nullptr;
  GamePlayManager* manager = nullptr;
  CountDown* countdown = nullptr;
  BikeCamera* camera = nullptr;
  GameObject* touchCanvas = nullptr;
  GameObject* hud = nullptr;
  GameObject* fadingCanvas = nullptr;
  GameObject* reviveButton = nullptr;
  GameObject* watchButton = nullptr;
};

class RidingContent {
 public:
  static constexpr float kNitroPush = 6.0f;  // speed one boost adds, units per second
  static constexpr float kSafetyNetTop = -50.0f;  // a fail zone under every level, this deep

  // Handling of a bike from its ratings: top speed, pedal drive and steering.
  static float topSpeedFor(int speedRating);
  static float accelerationFor(int rating);
  static float handlingFor(int rating);

  // Builds on the controller's scene: its object gets the manager, countdown and offer; an
  // object named "HUD" (made when missing) gets the riding buttons. An empty roster gets one
  // plain bike so that the scene can still be ridden.
  static RidingScene build(Runtime& rt, KVT_GameController& gc,
                           const std::vector<RosterBike>& roster);
};

}  // namespace crank
