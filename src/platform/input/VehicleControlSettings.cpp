/*
 * Both accessors work through one reference into a ChosenController service taken from the current
 * runtime, whose mode is TouchScreen until a caller sets another.
 */
#include "platform/input/VehicleControlSettings.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {
struct ChosenController {
  MobileController mode = MobileController::TouchScreen;
};
MobileController& current() { return Runtime::current().service<ChosenController>().mode; }
}  // namespace

MobileController VehicleControlSettings::mobileController() { return current(); }
void VehicleControlSettings::setMobileController(MobileController mode) { current() = mode; }

}  // namespace crank
