/*
 * Filters the widget list for the device used last, keeping the remaining items in their drawing
 * order, which hit tests and focus search depend on.
 */
#include "app/controls/InputMode.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchControl.h"

namespace crank::app {

bool InputMode::partOfTouchControls(const WidgetItem& item) {
  return item.object->GetComponentInParent<TouchControl>() != nullptr;
}

std::vector<WidgetItem> InputMode::shown(std::vector<WidgetItem> items) const {
  if (keysInCharge()) items.erase(std::remove_if(items.begin(), items.end(), partOfTouchControls), items.end());
  return items;
}

}  // namespace crank::app
