/*
 * Opens the first usable accelerometer, tells the game whether there is one, and each frame turns
 * its reading into the horizontal axis under its own source name.
 */
#include "app/window/input/TiltInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/input/SteeringDevices.h"
#include "platform/input/VehicleControlSettings.h"
#include "platform/touch/KeyNames.h"
#include "platform/touch/TouchInput.h"

namespace crank::app {

TiltInput::TiltInput(Runtime& rt) {
  started_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  // Stops at the first accelerometer that opens; if opening one fails, sensor_ stays null and the
  // search goes on.
  for (int i = 0; started_ && i < SDL_NumSensors() && !sensor_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  SteeringDevices::of(rt).tiltSensor = sensor_ != nullptr;
  Log::message(sensor_ ? std::string("Tilt steering: ") + SDL_SensorGetName(sensor_)
                       : "Tilt steering: no accelerometer on this device; the steering buttons stay");
}

TiltInput::~TiltInput() {
  if (sensor_) SDL_SensorClose(sensor_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

float TiltInput::steerFrom(float ax, float ay) {
  // Held in landscape, gravity runs along the device's x axis; turning the device like a
  // wheel swings it towards y. The angle between them is the steering.
  const float degrees = std::atan2(ay, std::fabs(ax)) * 180.0f / 3.14159265f;
  // 15 degrees gives half lock; equal x and y readings mean 45 degrees, or 1.5, clamped to 1.
  return std::clamp(degrees / kFullLockDegrees, -1.0f, 1.0f);
}

void TiltInput::update(Runtime& rt) {
  auto& input = TouchInput::of(rt);
  // Releasing here keeps the last tilt from staying on the axis after the player switches schemes.
  if (!sensor_ || VehicleControlSettings::mobileController() != MobileController::Gyro) {
    input.releaseSource(kSource);
    return;
  }
  float g[3] = {0, 0, 0};
  // A failed read writes nothing, rather than steering from the zeroed array.
  if (SDL_SensorGetData(sensor_, g, 3) != 0) return;
  input.setAxis(kSource, keys::kHorizontal, steerFrom(g[0], g[1]));
}

}  // namespace crank::app
