/*
 * Makes component methods callable by component and method name through Operations.
 */
#include "ui/UiRegistration.h"

#include "platform/engine/Operations.h"
#include "ui/ChildRenaming.h"
#include "ui/PanelSwitcher.h"

namespace crank {

void registerUiOperations() {
  // The cast picks the overload without parameters; the bare name would be ambiguous.
  Operations::add("ChildRenaming", "Rename", static_cast<void (ChildRenaming::*)()>(&ChildRenaming::Rename));
  Operations::add("PanelSwitcher", "Show", &PanelSwitcher::Show);
  Operations::add("PanelSwitcher", "Hide", &PanelSwitcher::Hide);
  Operations::add("PanelSwitcher", "ShowOnly", &PanelSwitcher::ShowOnly);
}

void registerUiStateReporters() {}

}  // namespace crank
