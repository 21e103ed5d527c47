#pragma once
// The pieces RidingContent::build puts together, one function each (internal to it).

#include <vector>

#include "riding/RidingContent.h"

namespace crank {

class Animator;
class ScreenNote;
class Button;
class Text;
class Transform;

namespace riding_content {

struct Overlay {
  GameObject* fadingCanvas = nullptr;
  GameObject* particles = nullptr;
  GameObject* cutScene = nullptr;
  Text* countdownText = nullptr;
  ScreenNote* note = nullptr;  // "Gate 1 of 3", "Checkpoint"
};

struct HudButtons {
  GameObject* hud = nullptr;
  GameObject* reviveButton = nullptr;
  Text* reviveText = nullptr;
};

// What every bike's track component is wired to.
struct BikeWiring {
  controlHub* hub = nullptr;
  Animator* stuntRig = nullptr;
  BikeCamera* camera = nullptr;
  GameObject* spawnPoint = nullptr;
  GameObject* hud = nullptr;
  GameObject* touchCanvas = nullptr;
  const Overlay* overlay = nullptr;
};

// Fading canvas (black picture, revive notice), the "Particles" effect, the finish cut-scene,
// the gate and checkpoint note and the countdown's number.
Overlay buildOverlay(Runtime& rt);
// The riding buttons on the HUD (made when the scene has none).
HudButtons buildHudButtons(Runtime& rt);
// The watch-to-continue button on the revive-offer panel.
GameObject* buildWatchButton(Runtime& rt, KVT_GameController& gc);
// The stunt camera rig: animator, stunt camera, orbit and its camera; hidden.
Animator& buildStuntRig(Runtime& rt);
// One bike per roster entry; only the chosen one is left active.
std::vector<GameObject*> buildBikes(Runtime& rt, const std::vector<RosterBike>& roster,
                                    const BikeWiring& wiring);

}  // namespace riding_content
}  // namespace crank
