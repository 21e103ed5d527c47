#pragma once
// The on-screen controls of a ride, laid out on the 1280 x 720 canvas so that the road ahead
// stays clear: large pedal and brake zones under the right thumb, the steering under the left,
// a small restart arrow in the top left corner, and the stunt cluster (the six stunts beside
// the pedal, the weight-shift cross above the steering) in the group `stunts`, which the game
// shows only where stunts happen. Rear brake, reverse and the full reset are built but kept
// off the screen (`offScreen`): the big brake backs up at a standstill, and the pause screen
// has the level restart. The gameplay scene builds it once and wires what it needs (the canvas
// group that the countdown unlocks, the reverse button whose pictures the game swaps, stunt
// buttons calling the stunt operations).

#include <string>
#include <vector>

#include "platform/widgets/UiEvent.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;

struct TouchLayoutOptions {
  // Locked and invisible until the game hands the controls over (the countdown's "GO").
  bool lockedAtStart = true;
  // Operations the stunt buttons call when pressed, besides emitting their keys; e.g.
  // {"pedalControls.BackFlip", {}} for the flip button. Empty: keys only.
  OperationCall hopCall, flipCall, turnCall, manualCall, sideHopCall;
  // Press and release of the stunt-hold button (stunt on / stunt off).
  OperationCall holdPressCall, holdReleaseCall;
};

struct TouchLayout {
  GameObject* canvas = nullptr;  // carries the CanvasGroup
  GameObject* stunts = nullptr;  // the stunt cluster's group, under the canvas
  GameObject* offScreen = nullptr;  // inactive group: rear brake, reverse, full reset
  GameObject* pedal = nullptr;
  GameObject* brake = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;
  GameObject* leanForward = nullptr;  // F
  GameObject* leanBack = nullptr;     // V
  GameObject* leanLeft = nullptr;     // Q
  GameObject* leanRight = nullptr;    // E
  GameObject* rearBrake = nullptr;    // X
  GameObject* manual = nullptr;       // 2
  GameObject* hop = nullptr;          // Space
  GameObject* flip = nullptr;         // N
  GameObject* turn = nullptr;         // M
  GameObject* sideHop = nullptr;      // B
  GameObject* hold = nullptr;         // Slash
  GameObject* restart = nullptr;      // R
  GameObject* fullRestart = nullptr;  // R + RightShift
  GameObject* reverse = nullptr;      // C; carries the TouchSpriteAnimator
  std::vector<GameObject*> all() const;
  // The controls a player sees at a stunt spot.
  std::vector<GameObject*> onScreen() const;
};

class TouchControlsLayout {
 public:
  static constexpr const char* kReverseOffSprite = "touch_reverse_off";
  static constexpr const char* kReverseOnSprite = "touch_reverse_on";

  static TouchLayout build(Runtime& rt, Transform* parent = nullptr,
                           const TouchLayoutOptions& options = {});
};

}  // namespace crank
