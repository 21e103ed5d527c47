#pragma once
// Game controllers as input sources: opened when plugged in, released when unplugged.

#include <map>
#include <string>

#include <SDL.h>

#include "platform/input/RumbleCues.h"

namespace crank {
class TouchInput;
}

namespace crank::app {

class GamepadInput {
 public:
  // Starts SDL's controller support; plugged-in controllers then arrive as "added" events.
  explicit GamepadInput(TouchInput& input);
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Takes the controller events; false for any other event.
  bool handle(const SDL_Event& e);
  bool anyConnected() const { return !pads_.empty(); }
  // Shakes every controller that has the motors for it.
  void rumble(const Rumble& r);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    int axes[SDL_CONTROLLER_AXIS_MAX] = {};
    std::string shiftY, shiftX;  // weight-shift keys the right stick holds
  };
  static std::string sourceOf(SDL_JoystickID id) { return "gamepad:" + std::to_string(id); }
  void release(SDL_JoystickID id);
  void axesChanged(SDL_JoystickID id, Pad& pad);
  void holdShift(const std::string& source, std::string& current, const char* want);

  TouchInput& input_;
  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace crank::app
