/*
 * Keeps the latest frames' figures in a ring and shows their mean as a small text box. record
 * fills the ring whether or not the box is showing; paint asks lines for the text, and lines asks
 * average for the numbers.
 */
#include "app/window/ui/FrameTimeOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace crank::app {

void FrameTimeOverlay::record(const FrameTimes& t) {
  recent_[next_] = t;
  // Wraps from 29 to 0, so the oldest frame is overwritten once the ring is full.
  next_ = (next_ + 1) % kFrames;
  if (count_ < kFrames) ++count_;
}

FrameTimes FrameTimeOverlay::average() const {
  FrameTimes sum;
  // Until the ring is full, only slots 0 to count_ - 1 hold frames; afterwards all do, and their
  // order does not matter to a sum.
  for (size_t i = 0; i < count_; ++i) {
    const FrameTimes& t = recent_[i];
    sum.frame += t.frame;
    sum.logic += t.logic;
    sum.physics += t.physics;
    sum.scene += t.scene;
    sum.ui += t.ui;
    sum.sceneDrawCalls += t.sceneDrawCalls;
    sum.sceneTriangles += t.sceneTriangles;
    sum.uiDrawCalls += t.uiDrawCalls;
    sum.uiTriangles += t.uiTriangles;
    sum.uiPixels += t.uiPixels;
  }
  // Leaves before the whole-number divisions below, which must not divide by zero.
  if (count_ == 0) return sum;
  const double n = static_cast<double>(count_);
  const auto whole = static_cast<long long>(count_);
  // Filled by position, so the order must follow FrameTimes' fields. Counts drop their fraction:
  // 100 draws over 30 frames show as 3.
  return {sum.frame / n,
          sum.logic / n,
          sum.physics / n,
          sum.scene / n,
          sum.ui / n,
          sum.sceneDrawCalls / whole,
          sum.sceneTriangles / whole,
          sum.uiDrawCalls / whole,
          sum.uiTriangles / whole,
          sum.uiPixels / n};
}

std::vector<std::string> FrameTimeOverlay::lines() const {
  const FrameTimes a = average();
  char buf[160];
  std::vector<std::string> out;
  // The rate comes from the mean frame time, so a mean of 0.020 s gives 50 fps; with nothing
  // recorded it shows 0.
  std::snprintf(buf, sizeof buf, "%.0f fps  %.2f ms a frame", a.frame > 0 ? 1.0 / a.frame : 0.0, a.frame * 1e3);
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "logic %.2f  physics %.2f  3D %.2f  UI %.2f ms", a.logic * 1e3, a.physics * 1e3,
                a.scene * 1e3, a.ui * 1e3);
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "3D %lld draws, %.1fk triangles", a.sceneDrawCalls,
                static_cast<double>(a.sceneTriangles) / 1e3);
  out.emplace_back(buf);
  std::snprintf(buf, sizeof buf, "UI %lld draws, %.1fk triangles, %.2fM pixels", a.uiDrawCalls,
                static_cast<double>(a.uiTriangles) / 1e3, a.uiPixels / 1e6);
  out.emplace_back(buf);
  return out;
}

void FrameTimeOverlay::paint(ImDrawList& dl, ImFont* font, float fontSize) const {
  if (!visible_) return;
  const auto text = lines();
  const float pad = fontSize * 0.4f, lineHeight = fontSize * 1.15f;
  float width = 0;
  // The widest line sets the box's width; the huge limit and zero wrap width keep each line whole.
  for (const auto& l : text) width = std::max(width, font->CalcTextSizeA(fontSize, 1e9f, 0, l.c_str()).x);
  const ImVec2 origin(pad, pad);
  dl.AddRectFilled(origin, ImVec2(origin.x + width + 2 * pad, origin.y + lineHeight * text.size() + 2 * pad),
                   IM_COL32(0, 0, 0, 170), pad);
  for (size_t i = 0; i < text.size(); ++i)
    dl.AddText(font, fontSize, ImVec2(origin.x + pad, origin.y + pad + lineHeight * static_cast<float>(i)),
               IM_COL32(255, 255, 255, 255), text[i].c_str());
}

}  // namespace crank::app
