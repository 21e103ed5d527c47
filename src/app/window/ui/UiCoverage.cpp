/*
 * Walks every triangle of ImGui's draw data and adds up its area in proportion to how much of its
 * bounding box lies inside the clip rectangle. The sum is an estimate where a clip edge cuts a
 * triangle.
 */
#include "app/window/ui/UiCoverage.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

namespace crank::app {

double uiCoveredPixels(const ImDrawData& data) {
  double area = 0.0;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // A callback command stands for a function call, not for triangles to count.
      if (cmd.UserCallback) continue;
      // A triangle's area, cut down to its command's clip rectangle by its bounding box.
      const ImVec4 clip = cmd.ClipRect;
      auto corner = [&](unsigned k) -> const ImVec2& {
        // Indices are relative to the command's own vertex offset, so both offsets are needed to
        // find the right corner.
        const int index =
            static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + k)]);
        return list.VtxBuffer[index].pos;
      };
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImVec2 &a = corner(i), &b = corner(i + 1), &c = corner(i + 2);
        const double whole = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        const double boxArea = static_cast<double>(x1 - x0) * (y1 - y0);
        // A flat triangle covers nothing and would divide by zero below.
        if (boxArea <= 0.0) continue;
        const double inside =
            static_cast<double>(std::max(0.0f, std::min(x1, clip.z) - std::max(x0, clip.x))) *
            std::max(0.0f, std::min(y1, clip.w) - std::max(y0, clip.y));
        // A triangle of area 50 in a 10 by 10 box whose left half is visible counts as 50 * (50 /
        // 100) = 25.
        area += whole * (inside / boxArea);
      }
    }
  }
  return area;
}

}  // namespace crank::app
