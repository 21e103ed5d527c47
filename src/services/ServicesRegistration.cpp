#include "services/ServicesRegistration.h"

namespace crank {

void registerServicesOperations() {}

void registerServicesStateReporters() {}

}  // namespace crank
