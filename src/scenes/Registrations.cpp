/*
 * Gathers the registration functions of the game's seven components into two calls, one for
 * operations and one for state reporters, both going through the components in the same order. A
 * new component needs a line in each function to appear in both.
 */
#include "core/CoreRegistration.h"
#include "level/LevelRegistration.h"
#include "menus/MenusRegistration.h"
#include "platform/bicycle/BicycleRegistration.h"
#include "riding/RidingRegistration.h"
#include "scenes/SceneBuilders.h"
#include "services/ServicesRegistration.h"
#include "ui/UiRegistration.h"

namespace crank::scenes {

void registerOperations() {
  registerBicycleOperations();
  registerCoreOperations();
  registerServicesOperations();
  registerUiOperations();
  registerLevelOperations();
  registerRidingOperations();
  registerMenusOperations();
}

void registerStateReporters() {
  registerBicycleStateReporters();
  registerCoreStateReporters();
  registerServicesStateReporters();
  registerUiStateReporters();
  registerLevelStateReporters();
  registerRidingStateReporters();
  registerMenusStateReporters();
}

}  // namespace crank::scenes
