#pragma once
// The riding line through a level as the bot sees it: a polyline of points with optional speed
// caps, the rider's progress along it, the point some metres ahead to steer at, and the speed
// the line allows from here on (its own caps and its bends, reached by braking in time).
// Distances along the line are measured on the ground plane.

#include <vector>

#include "level/LevelDefinition.h"
#include "platform/engine/Math.h"

namespace crank {

class RoutePath {
 public:
  RoutePath() = default;
  explicit RoutePath(std::vector<RoutePoint> points, float lateralAccel = 4.0f);

  bool empty() const { return points_.size() < 2; }
  const std::vector<RoutePoint>& points() const { return points_; }
  float length() const { return cum_.empty() ? 0.0f : cum_.back(); }

  // Moves the progress to the line's point nearest to `pos`: near the last progress, or over
  // the whole line when the rider was moved (a revive) and `relocate` is set.
  void track(const Vec3& pos, bool relocate);
  float progress() const { return progress_; }  // metres along the line
  size_t segment() const { return seg_; }
  float offset() const { return offset_; }  // distance from the line at the last track, metres

  Vec3 pointAt(float along) const;  // clamped to the line
  // Fastest speed, m/s, that still meets every cap and bend within `horizon` metres ahead
  // when braking at `decel` m/s^2; a large number when nothing ahead asks for less.
  float speedLimit(float horizon, float decel) const;

  static constexpr float kNoLimit = 1.0e6f;

 private:
  float segmentCap(size_t i) const;  // cap on segment i (from point i), m/s

  std::vector<RoutePoint> points_;
  std::vector<float> cum_;     // ground distance from the first point to each point
  std::vector<float> bendCap_;  // m/s at each point, from the bend there
  size_t seg_ = 0;
  float progress_ = 0.0f;
  float offset_ = 0.0f;
};

}  // namespace crank
