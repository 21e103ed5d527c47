/*
 * Fetches the steering record from the given runtime's own services.
 */
#include "platform/input/SteeringDevices.h"

#include "platform/engine/Runtime.h"

namespace crank {

SteeringDevices& SteeringDevices::of(Runtime& rt) { return rt.service<SteeringDevices>(); }

}  // namespace crank
