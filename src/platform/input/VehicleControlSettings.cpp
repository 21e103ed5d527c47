/*
 * Getter and setter reach one function-local static through the same reference; it starts as
 * TouchScreen and takes no lock.
 */
#include "platform/input/VehicleControlSettings.h"

namespace crank {
namespace {
MobileController& current() {
  static MobileController mode = MobileController::TouchScreen;
  return mode;
}
}  // namespace

MobileController VehicleControlSettings::mobileController() { return current(); }
void VehicleControlSettings::setMobileController(MobileController mode) { current() = mode; }

}  // namespace crank
