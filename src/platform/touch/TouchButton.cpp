/*
 * Holds the listed keys from press to release under one source name. The list must not change in
 * between, or a removed key stays down.
 */
#include "platform/touch/TouchButton.h"

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"

namespace crank {

void TouchButton::engage() {
  auto& in = TouchInput::of(runtime());
  for (auto& k : keys) in.setKey(sourceName(), k, true);
}

void TouchButton::disengage() {
  auto& in = TouchInput::of(runtime());
  for (auto& k : keys) in.setKey(sourceName(), k, false);
}

}  // namespace crank
