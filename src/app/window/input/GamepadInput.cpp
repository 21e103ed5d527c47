/*
 * Turns SDL controller events into key and axis writes on the shared TouchInput, keeping one Pad
 * per open controller under its joystick instance id. Added and removed events create and drop
 * these records. An axis event stores its raw value and recomputes everything derived from that
 * pad's axes, while a button event goes straight to a key. Each pad writes under its own source
 * name, with a second name for its right stick, and both must be released when the pad goes.
 * Rumble runs the other way, from the game to the open controllers.
 */
#include "app/window/input/GamepadInput.h"

#include <algorithm>

#include "app/window/input/GamepadMap.h"
#include "platform/engine/Log.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {

GamepadInput::GamepadInput(TouchInput& input) : input_(input) {
  // SDL returns 0 on success. The result is kept so that the destructor quits the subsystem only
  // if this object started it.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::message(std::string("No game controller support: ") + SDL_GetError());
}

// Order matters: each pad lets go of its input and closes its handle before the subsystem that
// owns the handles is shut down.
GamepadInput::~GamepadInput() {
  for (auto& [id, pad] : pads_) {
    release(id);
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The stick's keys are held under the ":stick" name, so releasing the plain name alone would miss
// them.
void GamepadInput::release(SDL_JoystickID id) {
  input_.releaseSource(sourceOf(id));
  input_.releaseSource(sourceOf(id) + ":stick");
}

// Null means no key and is stored as an empty string. Only changes are sent, the old key going up
// before the new one goes down: from "F" to "V" sends F up, then V down.
void GamepadInput::holdShift(const std::string& source, std::string& current, const char* want) {
  const std::string next = want ? want : "";
  if (next == current) return;
  if (!current.empty()) input_.setKey(source, current, false);
  if (!next.empty()) input_.setKey(source, next, true);
  current = next;
}

// The left stick and both triggers share the vertical axis, so a change to one needs the stored
// values of the others.
void GamepadInput::axesChanged(SDL_JoystickID id, Pad& pad) {
  const std::string source = sourceOf(id);
  const GamepadAxes a = GamepadMap::ridingAxes(
      pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY],
      pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT], pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
  input_.setAxis(source, keys::kVertical, a.vertical);
  input_.setAxis(source, keys::kHorizontal, a.horizontal);
  // The stick holds its shift keys under its own name so that the d-pad's stay independent.
  const std::string stick = source + ":stick";
  holdShift(stick, pad.shiftY, GamepadMap::shiftKeyY(pad.axes[SDL_CONTROLLER_AXIS_RIGHTY]));
  holdShift(stick, pad.shiftX, GamepadMap::shiftKeyX(pad.axes[SDL_CONTROLLER_AXIS_RIGHTX]));
}

void GamepadInput::rumble(const Rumble& r) {
  // The clamp comes before the cast because a float outside the Uint16 range has no defined
  // conversion; 0.5 becomes 32767.
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  for (auto& [id, pad] : pads_)
    if (pad.controller && SDL_GameControllerHasRumble(pad.controller))
      SDL_GameControllerRumble(pad.controller, motor(r.low), motor(r.high), static_cast<Uint32>(r.milliseconds));
}

bool GamepadInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event `which` is a device index, in the other controller events an instance
      // id, so the id has to be read from the opened controller.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return true;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // SDL counts opens of the same controller, so this close gives back the extra reference and
      // the stored handle stays valid.
      if (pads_.count(id)) {
        SDL_GameControllerClose(c);
        return true;
      }
      pads_[id].controller = c;
      const char* name = SDL_GameControllerName(c);
      Log::message(std::string("Game controller connected: ") + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) return true;
      release(it->first);
      if (it->second.controller) SDL_GameControllerClose(it->second.controller);
      pads_.erase(it);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      // The axis number is checked here because it indexes the fixed-size array below.
      if (it == pads_.end() || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
      it->second.axes[e.caxis.axis] = e.caxis.value;
      axesChanged(it->first, it->second);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(e.cbutton.which)) return true;
      if (const char* key = GamepadMap::keyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        input_.setKey(sourceOf(e.cbutton.which), key, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace crank::app
