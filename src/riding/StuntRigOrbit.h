#pragma once
// The stunt camera rig's two rotate animations: while the rig's animator is in "RotateLeft" or
// "RotateRight" the rig turns about its vertical axis (its camera, a child, circles the bike),
// and after one orbit's length of real time it ends the stunt view through the rig's
// StuntCamera.

#include "platform/engine/Component.h"

namespace crank {

class StuntRigOrbit : public Component {
 public:
  float degreesPerSecond = 70.0f;  // game time, so slow motion slows the orbit too
  float length = 4.5f;             // real seconds from the rig being shown

  void OnEnable() override;
  void Update() override;

 private:
  float shownFor_ = 0.0f;
  bool ended_ = false;
};

}  // namespace crank
