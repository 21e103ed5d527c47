#pragma once
// Where the ridden bike is, as the HUD sees it: in the air, or close to a stunt ramp (on it,
// heading for its lip or just off it). The touch layout shows its stunt buttons then, and a
// riding tip waits until it is over. It sits on the touch controls' canvas and looks the ramps
// of the level up once, when the level has been chosen.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRef.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

class GamePlayManager;
class Runtime;

class StuntSpot : public Component {
 public:
  static constexpr float kNearMetres = 18.0f;  // from a ramp's edge, along the ground

  std::vector<ObjectRef> stuntButtons;  // shown only at a stunt spot

  void Update() override;

  // The ridden bike is in the air or near a ramp now.
  bool atStuntSpot();
  // The same question for any scene: false where there is no StuntSpot or no bike.
  static bool now(Runtime& rt);

 private:
  struct Ramp {
    ObjectRef object;
    Vec3 half{0.0f};
  };
  void findRamps();

  std::vector<Ramp> ramps_;
  bool searched_ = false;
  ComponentRef<GamePlayManager> manager_;  // looked up once, not by a scene scan each frame
  int shown_ = -1;
};

}  // namespace crank
