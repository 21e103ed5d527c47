#include "riding/RidingRegistration.h"

namespace crank {

void registerRidingOperations() {}

void registerRidingStateReporters() {}

}  // namespace crank
