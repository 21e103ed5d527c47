#pragma once
// The on-screen steering wheel: a rim with three spokes and a mark at the top, turned as far
// as the player has dragged it.

struct ImDrawList;
struct ImVec2;

namespace crank::app {

class SteeringWheelPainter {
 public:
  static void draw(ImDrawList& dl, const ImVec2& min, const ImVec2& max, float turnDegrees, float alpha, bool held);
};

}  // namespace crank::app
