#pragma once
// The drawn bike, built from its style and colours: frame tubes, saddle, fork with bars and
// grips, spoked wheels with tyres, the crank with its chain ring and pedals. The gameplay
// bike and the showroom both build theirs here, so they look the same. Nothing built here
// has a collider or a mass.

#include "platform/bicycle/BikeDesign.h"
#include "platform/engine/Math.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;
struct BikeParts;

class BikeVisuals {
 public:
  // "bicycle_pedals" at the bottom bracket, with "pedal_left" and "pedal_right".
  static void addCrank(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts);
  // "frame", then "fork" (with "wheel_front", the bars, "grip_left", "grip_right"), then
  // "wheel_rear". Wheels hang at full extension, as the suspension leaves them in the air.
  static void addFrameAndWheels(Runtime& rt, Transform& root, const BikeDesign& design, BikeParts& parts);
  // Puts both wheels where a bike standing on level ground has them (for a still model).
  static void settleWheels(const BikeParts& parts);
};

}  // namespace crank
