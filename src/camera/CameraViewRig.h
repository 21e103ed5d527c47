#pragma once
// The frame the follow camera's fixed views hang in: it rides along with the followed bike,
// at its position and turned to the way it travels (its heading when it stands still), so a
// side view stays beside the rider and a chase view behind him. Flips and half turns do not
// swing it: it turns with the bike's path, not its body.

#include "camera/BikeCamera.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"

namespace crank {

class CameraViewRig : public Component {
 public:
  static constexpr float kTurnRate = 4.0f;  // 1/s: how quickly the frame turns after the bike

  ComponentRef<BikeCamera> camera;  // whose followed bike the frame rides with

  void Update() override;

  // The three views of the gameplay scene as children of a new rig, in the order the camera
  // cycles them: beside the rider, low behind him, high above.
  static std::vector<ObjectRef> build(Runtime& rt, BikeCamera& camera);

 private:
  float yaw_ = 0.0f;
  bool placed_ = false;
};

}  // namespace crank
