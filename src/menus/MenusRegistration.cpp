#include "menus/MenusRegistration.h"

namespace crank {

void registerMenusOperations() {}

void registerMenusStateReporters() {}

}  // namespace crank
