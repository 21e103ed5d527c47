#pragma once
// How many pixels the widgets' triangles cover in one frame, overlaps counted each time: on a
// software renderer every one of them is a blended fragment, so this is what the UI costs.

struct ImDrawData;

namespace crank::app {

double uiCoveredPixels(const ImDrawData& data);

}  // namespace crank::app
