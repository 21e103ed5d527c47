#pragma once
// The rider's body as drawn: rounded limbs, a jersey and trousers or shorts, gloves, shoes and
// a helmet. The riding rider and the crash ragdoll are both built here, so the body that
// flies off is the one that rode.

#include "platform/bicycle/RiderLimbs.h"
#include "platform/engine/Color.h"

namespace crank {

class Runtime;
class Transform;

struct RiderLook {
  Color jersey{0.15f, 0.35f, 0.8f, 1.0f};
  Color pants{0.16f, 0.17f, 0.2f, 1.0f};
  Color helmet{0.95f, 0.95f, 0.95f, 1.0f};
  Color skin{0.93f, 0.75f, 0.6f, 1.0f};
  Color gloves{0.12f, 0.12f, 0.14f, 1.0f};
  Color shoes{0.1f, 0.1f, 0.11f, 1.0f};
  bool fullFace = false;  // full-face helmet with goggles, else an open one with a peak
  bool shorts = false;    // bare shins and forearms
};

class RiderBody {
 public:
  // Makes the limbs as children of `frame` and wires them into `limbs` (then apply a pose).
  static void build(Runtime& rt, Transform& frame, const RiderLook& look, RiderLimbs& limbs);
  // Arms and legs flung out, in a frame centred on the body (the ragdoll's).
  static RiderPose limp();
};

}  // namespace crank
