#pragma once
// Parts that hang between the frame and a wheel that the suspension moves: fork legs, stays,
// the chain. Each frame it re-places them from where the wheel's hub is now, so nothing
// comes apart when a wheel drops in the air or tucks in on a landing. Only what is drawn
// moves; the physics never sees these parts.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace crank {

class MeshRenderer;

class WheelLinks : public Component {
 public:
  struct Link {
    MeshRenderer* part = nullptr;  // a Tube (or Capsule) along its local Y
    Transform* wheel = nullptr;    // the hub; a sibling of the part's object or of its parent
    Vec3 anchor{0.0f};             // the fixed end, in the part's parent space
    Vec3 atHub{0.0f};              // offset from the hub (e.g. to the left fork leg)
    float length = 0.0f;           // 0: stretch from anchor to hub; else this long from the hub
  };
  std::vector<Link> links;

  void add(const Link& l);  // and places it at once
  void LateUpdate() override;
  static void place(const Link& l);
};

}  // namespace crank
