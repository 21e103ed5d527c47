#pragma once
// The stunt camera rig's two rotate animations: while the rig's animator is in "RotateLeft" or
// "RotateRight" the rig turns about the vertical through the bike (its camera, a child,
// swings round the rider) and back again, easing out of and into the view it started from.
// When the orbit's time is up it ends the stunt view through the rig's StuntCamera. Begun by
// the follow camera or the stunt-view switcher, it starts exactly where the main camera is
// and lasts as long as the flight allows, so the hand-back happens behind the bike.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class StuntRigOrbit : public Component {
 public:
  float peakDegrees = 110.0f;  // how far round the rider the camera is at the orbit's middle
  float degreesPerSecond = 75.0f;  // a short orbit swings less far: at most this times its length
  float length = 1.8f;         // game seconds of an orbit nobody planned (a scene control)

  void OnEnable() override;
  void Update() override;

  // Starts the orbit at the pose `from` (the main camera), round the `bike`, lasting `seconds`
  // of game time. Call it once the rig is shown and its rotate animation plays.
  void begin(float seconds, const Transform& bike, const Transform& from);

  float planned() const { return planned_; }
  float swungDegrees() const { return swung_; }  // signed: left positive

 private:
  void meetMainCamera(float u);

  ObjectRef from_;  // the main camera the orbit began from and hands back to
  ObjectRef lens_;  // the rig's own camera
  Vec3 startLocalPosition_{0.0f};
  Quat startLocalRotation_{math::identity()};
  float elapsed_ = 0.0f;
  float planned_ = 0.0f;
  float startYaw_ = 0.0f;
  float swung_ = 0.0f;
  bool ended_ = false;
};

}  // namespace crank
