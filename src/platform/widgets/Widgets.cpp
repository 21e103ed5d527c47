/*
 * Holds the rules the widgets share: when one can be used, how opaque it is, and when a change of
 * value is announced. Lock and opacity both come from walking up the parents, so one canvas group
 * governs everything below it. Slider and toggle store a new value before raising their event and
 * skip unchanged ones, so a listener that sets the same value again causes no loop.
 */
#include "platform/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ActionTap.h"
#include "platform/engine/ObjectPath.h"

namespace crank {

bool Selectable::canInteract() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the widget's own object, so a group there counts too. A single enabled group that
  // locks is enough; disabled groups are ignored.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled() && (!g->interactable || !g->blocksRaycasts)) return false;
  return true;
}

bool Button::press() {
  if (!canInteract()) return false;
  const ActionTap::Scope action(&ActionTap::of(runtime()), "press", {objectPath(gameObject())});
  onClick.Invoke();
  return true;
}

float Slider::clampValue(float v) const {
  // std::clamp needs its limits in order, so min and max sort them for a slider whose range runs
  // backwards.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = clampValue(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = clampValue(v); }

float Slider::normalizedValue() const {
  // An empty range reports 0 rather than dividing by zero.
  return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

float effectiveAlpha(const GameObject& obj) {
  float a = 1.0f;
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
      if (g->enabled()) a *= g->alpha;
  return a;
}

}  // namespace crank
