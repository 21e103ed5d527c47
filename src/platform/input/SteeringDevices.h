#pragma once
// What this device offers for steering besides the buttons. The window program fills it in
// when it starts; the ride's controls read it to pick what they show.

namespace crank {

class Runtime;

struct SteeringDevices {
  bool tiltSensor = false;  // an accelerometer that tilting the device can steer with
  static SteeringDevices& of(Runtime& rt);
};

}  // namespace crank
