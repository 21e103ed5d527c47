#include "camera/BikeCamera.h"

namespace crank {

void BikeCamera::Start() {}
void BikeCamera::LateUpdate() {}
void BikeCamera::SetInitialProps(int) {}
void BikeCamera::CameraSwitch() {}
void BikeCamera::SetSlopeCameraView(float, float, float) {}
void BikeCamera::LerpValues(float, float, float) {}
void BikeCamera::Stunt() {}
void BikeCamera::DisableAudioListener() {}
float BikeCamera::AdjustLineOfSight(Vec3, Vec3) { return distance; }
void BikeCamera::crashView() {}
void BikeCamera::fixedView(const GameObject&) {}
void BikeCamera::followView(const GameObject&) {}
Routine BikeCamera::EndSlowMotionWithoutSwitcher() { co_return; }

}  // namespace crank
