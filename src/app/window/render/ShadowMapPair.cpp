#include "app/window/render/ShadowMapPair.h"

#include <cmath>

namespace crank::app {
namespace {

constexpr float kLongestStep = 3.0f;  // metres a caster may move in a frame; more is a jump

}  // namespace

bool ShadowMapPair::begin(int size, bool smooth, const Mat4& lightViewProj, long long viewId) {
  ++frame_;
  const bool sameView = viewId == viewId_;
  viewId_ = viewId;
  for (Slot& s : slots_) {
    // A new texture holds nothing yet; another camera's maps show another scene's casters.
    if (s.map.size() != size || !sameView) s.drawnFor = -1;
    s.map.prepare(size, smooth);
  }
  if (!sameView) lastPlaces_.clear();
  const Slot& now = slot(frame_);
  return now.drawnFor == frame_ && covers(now.light, lightViewProj);
}

bool ShadowMapPair::covers(const Mat4& drawn, const Mat4& wanted) {
  // Orthographic from the sun: the upper 3x3 is the sun's turn and the square's scale, the
  // last column where the square sits in clip units (1 = half its width).
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r)
      if (std::abs(drawn[c][r] - wanted[c][r]) > 1e-4f) return false;
  const float halfWidth = 1.0f / glm::length(Vec3(wanted[0][0], wanted[1][0], wanted[2][0]));
  const float moved = glm::length(glm::vec2(drawn[3]) - glm::vec2(wanted[3])) * halfWidth;
  return moved < kLongestStep;
}

void ShadowMapPair::predict(std::vector<DrawItem>& casters) {
  std::unordered_map<const void*, Vec3> places;
  places.reserve(casters.size());
  for (DrawItem& d : casters) {
    if (!d.key) continue;
    const Vec3 here(d.model[3]);
    places[d.key] = here;
    const auto last = lastPlaces_.find(d.key);
    if (last == lastPlaces_.end()) continue;
    const Vec3 step = here - last->second;
    if (glm::length(step) >= kLongestStep) continue;
    d.model[3] += glm::vec4(step, 0.0f);
    d.centre += step;
  }
  lastPlaces_ = std::move(places);
}

}  // namespace crank::app
