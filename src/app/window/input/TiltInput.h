#pragma once
// Steering by tilting the device, through SDL's sensor API: the first accelerometer found
// steers while the "Tilt" scheme is chosen. Where there is none the ride keeps its buttons
// (SteeringDevices tells the game so).

#include <SDL.h>

namespace crank {
class Runtime;
}

namespace crank::app {

class TiltInput {
 public:
  static constexpr const char* kSource = "tilt";
  static constexpr float kFullLockDegrees = 30.0f;

  explicit TiltInput(Runtime& rt);
  ~TiltInput();
  TiltInput(const TiltInput&) = delete;
  TiltInput& operator=(const TiltInput&) = delete;

  bool available() const { return sensor_ != nullptr; }
  // Once a frame: writes the steering axis while Tilt is chosen, lets go of it otherwise.
  void update(Runtime& rt);
  // Gravity in the device's frame (m/s^2, SDL's axes: x right, y up in the natural
  // orientation) to steering -1..1 for a device held in landscape, top edge to the left.
  static float steerFrom(float ax, float ay);

 private:
  bool started_ = false;
  SDL_Sensor* sensor_ = nullptr;
};

}  // namespace crank::app
