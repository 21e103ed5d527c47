#pragma once
// The parts the gameplay scene is built from, one function each, so that the riding layer's
// bike, cameras and managers can be added beside them. Each part fills the fields of the level
// controller it wires.

#include <string>

namespace crank {
class GameObject;
class KVT_GameController;
class Runtime;
}  // namespace crank

namespace crank::scenes::gameplay {

// The object tagged "GameController" with the level controller and its fixed settings.
KVT_GameController& buildController(Runtime& rt);
// Clock, instruction bar and the in-ride buttons, under the object "HUD" (with a canvas group).
GameObject& buildHud(Runtime& rt, KVT_GameController& gc);
// Pause, help, exit, complete, final, failed, revive and loading panels, all hidden.
void buildPanels(Runtime& rt, KVT_GameController& gc);
// "SFXController", the music loop, the clock's countdown sound and the result clips.
void buildSounds(Runtime& rt, KVT_GameController& gc);
// Every level of assets/levels (stand-ins where a number has no file) into the level table.
void buildLevels(Runtime& rt, KVT_GameController& gc);
// A plain view down the track until the riding layer's follow camera takes over.
void buildCamera(Runtime& rt);

}  // namespace crank::scenes::gameplay
