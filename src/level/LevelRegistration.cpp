#include "level/LevelRegistration.h"

namespace crank {

void registerLevelOperations() {}

void registerLevelStateReporters() {}

}  // namespace crank
