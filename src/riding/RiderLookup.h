#pragma once
// How the track and revive code reach the rider: he is the second child of the parent of the
// crank "bicycle_pedals". Helpers shared by the track component and the gameplay manager.

namespace crank {

class Animator;
class GameObject;
class Rigidbody;
class RiderRig;

namespace rider_lookup {

GameObject* rider(GameObject* crank);
Animator* animator(GameObject* crank);
RiderRig* rig(GameObject* crank);
// A revive ends the stunt pose on the spot: "upper" if it is set, otherwise "sideBike".
void clearPoseBool(GameObject* crank);
void stop(Rigidbody* body);

}  // namespace rider_lookup
}  // namespace crank
