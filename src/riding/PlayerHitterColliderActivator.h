#pragma once
// Switches a hazard on a fixed time (game time) after the level starts.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class PlayerHitterColliderActivator : public Component {
 public:
  ObjectRef hitterObj;
  float delay = 1.0f;

  void Start() override;

 private:
  Routine ActivateLater();
};

}  // namespace crank
