#pragma once
// The vehicle kit's global steering-input setting: which on-screen scheme a driven vehicle
// listens to. Kept in memory for the whole process, never saved. The bicycle does not read it.

namespace crank {

enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2 };

class VehicleControlSettings {
 public:
  static MobileController mobileController();
  static void setMobileController(MobileController mode);
};

}  // namespace crank
