#include "app/bot/RoutePath.h"

#include <algorithm>
#include <cmath>

namespace crank {

namespace {

Vec2 flat(const Vec3& v) { return {v.x, v.z}; }

// Nearest point of segment a-b to p on the ground plane: the share t along it and the
// distance, with the height difference counted too so that stacked roads are told apart.
struct Projection {
  float t = 0.0f;
  float distance = 0.0f;
};

Projection project(const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec2 ab = flat(b) - flat(a);
  const float len2 = glm::dot(ab, ab);
  float t = len2 > 1e-8f ? glm::dot(flat(p) - flat(a), ab) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const Vec3 q = a + (b - a) * t;
  return {t, glm::distance(q, p)};
}

constexpr float kG = 9.81f;

}  // namespace

RoutePath::RoutePath(std::vector<RoutePoint> points, float lateralAccel) : points_(std::move(points)) {
  cum_.assign(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i)
    cum_[i] = cum_[i - 1] + glm::distance(flat(points_[i - 1].position), flat(points_[i].position));
  // A bend of angle theta spread over the shorter of its two legs is taken on a circle of
  // radius leg / theta; the speed it allows keeps the sideways pull at lateralAccel, and a
  // bend banked into the turn adds what its lean holds.
  bendCap_.assign(points_.size(), kNoLimit);
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    const Vec2 in = flat(points_[i].position) - flat(points_[i - 1].position);
    const Vec2 out = flat(points_[i + 1].position) - flat(points_[i].position);
    const float l1 = glm::length(in), l2 = glm::length(out);
    if (l1 < 1e-4f || l2 < 1e-4f) continue;
    const float c = std::clamp(glm::dot(in, out) / (l1 * l2), -1.0f, 1.0f);
    const float theta = std::acos(c);
    if (theta < 0.01f) continue;
    const float radius = std::min(l1, l2) / theta;
    const float bank = std::clamp(points_[i].bank, 0.0f, 75.0f) * math::kDeg2Rad;
    bendCap_[i] = std::sqrt((lateralAccel + kG * std::tan(bank)) * radius);
  }
}

void RoutePath::track(const Vec3& pos, bool relocate) {
  if (empty()) return;
  const size_t last = points_.size() - 2;
  size_t from = 0, to = last;
  if (!relocate) {
    from = seg_ > 2 ? seg_ - 2 : 0;
    to = std::min(last, seg_ + 4);
  }
  size_t best = seg_;
  Projection bestP{0.0f, 1e30f};
  for (size_t i = from; i <= to; ++i) {
    const Projection p = project(points_[i].position, points_[i + 1].position, pos);
    // Ties go forward, so that a point shared by two segments moves the rider on.
    if (p.distance <= bestP.distance + 1e-4f) {
      best = i;
      bestP = p;
    }
  }
  seg_ = best;
  progress_ = cum_[best] + (cum_[best + 1] - cum_[best]) * bestP.t;
  offset_ = bestP.distance;
}

Vec3 RoutePath::pointAt(float along) const {
  if (points_.empty()) return Vec3(0.0f);
  if (along <= 0.0f || points_.size() == 1) return points_.front().position;
  const auto it = std::upper_bound(cum_.begin(), cum_.end(), along);
  if (it == cum_.end()) return points_.back().position;
  const size_t i = static_cast<size_t>(it - cum_.begin()) - 1;
  const float len = cum_[i + 1] - cum_[i];
  const float t = len > 1e-6f ? (along - cum_[i]) / len : 0.0f;
  return points_[i].position + (points_[i + 1].position - points_[i].position) * t;
}

float RoutePath::segmentCap(size_t i) const {
  if (i >= points_.size() || !points_[i].speed) return kNoLimit;
  return *points_[i].speed / 3.6f;
}

float RoutePath::speedLimit(float horizon, float decel) const {
  if (empty()) return kNoLimit;
  float limit = segmentCap(seg_);
  for (size_t i = seg_ + 1; i < points_.size(); ++i) {
    const float ahead = cum_[i] - progress_;
    if (ahead > horizon) break;
    const float cap = std::min(segmentCap(i), bendCap_[i]);
    if (cap >= kNoLimit) continue;
    limit = std::min(limit, std::sqrt(cap * cap + 2.0f * decel * std::max(ahead, 0.0f)));
  }
  return limit;
}

}  // namespace crank
