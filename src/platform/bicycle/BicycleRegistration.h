#pragma once
// Public operations and `state` report keys of the bicycle kit, registered once at start.

namespace crank {

void registerBicycleOperations();
void registerBicycleStateReporters();

}  // namespace crank
