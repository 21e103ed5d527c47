/*
 * Draws the wheel as layered ImGui shapes, back to front: rim, spokes, hub and top mark, all sized
 * from the shorter side of the box.
 */
#include "app/window/ui/SteeringWheelPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace crank::app {

void SteeringWheelPainter::draw(ImDrawList& dl, const ImVec2& min, const ImVec2& max, float turnDegrees, float alpha,
                                bool held) {
  const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  const auto col = [&](int red, int green, int blue, float a) {
    return IM_COL32(red, green, blue, static_cast<int>(std::clamp(a * alpha, 0.0f, 1.0f) * 255.0f));
  };
  const float thick = r * 0.16f;
  // A stroke is centred on its radius: with r 100, thick is 16 and the rim runs from 84 to 100.
  // This darker ring is 4 wider, so 2 pixels of it show on either side.
  dl.AddCircle(c, r - thick * 0.5f, col(20, 24, 34, 0.55f), 48, thick + 4.0f);
  dl.AddCircle(c, r - thick * 0.5f, held ? col(255, 235, 150, 0.9f) : col(245, 245, 250, 0.7f), 48, thick);
  const float turn = turnDegrees * 3.14159265f / 180.0f;
  // Spokes to the left, right and bottom of the hub, turned with the wheel.
  for (float a : {-1.5708f, 1.5708f, 3.14159f}) {
    // Angles run clockwise from straight up, hence sine for x and minus cosine for y, as screen y
    // grows downwards.
    const float t = a + turn;
    const ImVec2 end(c.x + std::sin(t) * (r - thick), c.y - std::cos(t) * (r - thick));
    dl.AddLine(c, end, col(245, 245, 250, 0.65f), thick * 0.6f);
  }
  dl.AddCircleFilled(c, r * 0.22f, col(40, 46, 60, 0.8f), 24);
  const ImVec2 top(c.x + std::sin(turn) * (r - thick * 0.5f), c.y - std::cos(turn) * (r - thick * 0.5f));
  dl.AddCircleFilled(top, thick * 0.7f, col(255, 150, 40, 0.95f), 16);
}

}  // namespace crank::app
