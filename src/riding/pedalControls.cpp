#include "riding/pedalControls.h"

namespace crank {

void pedalControls::Start() {}
void pedalControls::FixedUpdate() {}
void pedalControls::Update() {}
void pedalControls::EnergyWaste() {}
void pedalControls::StuntHoldForOneSecond() {}
void pedalControls::StuntBunnyHope() {}
void pedalControls::StuntBunnyShiftRight() {}
void pedalControls::StuntBackFlip360() {}
void pedalControls::StuntTurnLeft180() {}
void pedalControls::StuntManual() {}
void pedalControls::BackFlip() { StuntBackFlip360(); }

}  // namespace crank
