#pragma once
// Public operations and `state` report keys of this subsystem, registered once at start.

namespace crank {

void registerRidingOperations();
void registerRidingStateReporters();

}  // namespace crank
