/*
 * Writes the value to its axis on press and zero on release, which removes this source from the
 * sum.
 */
#include "platform/touch/TouchAxisButton.h"

#include "platform/engine/GameObject.h"
#include "platform/touch/TouchInput.h"

namespace crank {

void TouchAxisButton::engage() { TouchInput::of(runtime()).setAxis(sourceName(), axis, value); }

void TouchAxisButton::disengage() { TouchInput::of(runtime()).setAxis(sourceName(), axis, 0.0f); }

}  // namespace crank
