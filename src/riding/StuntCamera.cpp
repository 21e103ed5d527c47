/*
 * The StuntCamera methods here have empty bodies, so calling them changes nothing.
 */
#include "riding/StuntCamera.h"

namespace crank {

void StuntCamera::Start() {}
void StuntCamera::Update() {}
void StuntCamera::ManagerStunt(Transform*) {}
void StuntCamera::RotateLeft() {}
void StuntCamera::RotateRight() {}
void StuntCamera::ResetStunt() {}

}  // namespace crank
