/*
 * Records which sources hold each key and axis, and forwards a change only when the merged result
 * differs. Each write takes the merged state before the edit, changes one source's entry, merges
 * again and compares. Callers go through of(), which binds the target first.
 */
#include "platform/touch/TouchInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"

namespace crank {

TouchInput& TouchInput::of(Runtime& rt) {
  auto& t = rt.service<TouchInput>();
  t.bind(Input::of(rt));
  return t;
}

static bool anyHeld(const std::map<std::string, bool>& bySource) {
  return std::any_of(bySource.begin(), bySource.end(), [](auto& s) { return s.second; });
}

void TouchInput::setKey(const std::string& source, const std::string& key, bool held) {
  auto& bySource = keys_[key];
  const bool before = anyHeld(bySource);
  if (held)
    bySource[source] = true;
  else
    bySource.erase(source);
  const bool after = anyHeld(bySource);
  // With two sources holding "F", the first release leaves the merged state true and sends
  // nothing.
  if (after != before && target_) target_->setKey(key, after);
}

float TouchInput::mergedAxis(const std::string& axis) const {
  auto it = axes_.find(axis);
  if (it == axes_.end()) return 0.0f;
  float sum = 0.0f;
  for (auto& [src, v] : it->second) sum += v;
  // Two sources at +1 sum to 2 and give 1, so releasing one changes nothing.
  return std::clamp(sum, -1.0f, 1.0f);
}

void TouchInput::writeAxis(const std::string& axis, float before) {
  const float after = mergedAxis(axis);
  if (after != before && target_) target_->setAxis(axis, after);
}

void TouchInput::setAxis(const std::string& source, const std::string& axis, float value) {
  const float before = mergedAxis(axis);
  // A stored NaN would spoil the sum for the other sources, so it counts as letting go.
  if (value == 0.0f || std::isnan(value))
    axes_[axis].erase(source);
  else
    axes_[axis][source] = std::clamp(value, -1.0f, 1.0f);
  writeAxis(axis, before);
}

void TouchInput::releaseSource(const std::string& source) {
  // Only the inner maps lose entries, so the walk over the outer map stays valid.
  for (auto& [key, bySource] : keys_)
    if (bySource.count(source)) setKey(source, key, false);
  for (auto& [axis, bySource] : axes_)
    if (bySource.count(source)) setAxis(source, axis, 0.0f);
}

bool TouchInput::heldBy(const std::string& source, const std::string& key) const {
  auto it = keys_.find(key);
  return it != keys_.end() && it->second.count(source) > 0;
}

float TouchInput::axisOf(const std::string& source, const std::string& axis) const {
  auto it = axes_.find(axis);
  if (it == axes_.end()) return 0.0f;
  auto s = it->second.find(source);
  return s == it->second.end() ? 0.0f : s->second;
}

}  // namespace crank
