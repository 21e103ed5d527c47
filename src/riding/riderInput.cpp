#include "riding/riderInput.h"

#include "platform/bicycle/controlHub.h"

namespace crank {

void riderInput::Start() {}
void riderInput::Update() {}
void riderInput::applyBrake() {}
void riderInput::toggleReverse() {}

}  // namespace crank
