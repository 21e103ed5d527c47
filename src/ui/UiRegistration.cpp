#include "ui/UiRegistration.h"

namespace crank {

void registerUiOperations() {}

void registerUiStateReporters() {}

}  // namespace crank
