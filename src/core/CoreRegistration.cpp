#include "core/CoreRegistration.h"

namespace crank {

void registerCoreOperations() {}

void registerCoreStateReporters() {}

}  // namespace crank
