/*
 * Turns a level into a polyline and converts between world positions and distances along it. Those
 * distances count x and z only, so height changes add nothing to them, and nearest, pointAt,
 * directionAt and length all share that scale. A rider's position therefore goes through nearest
 * first, and the result can be passed to pointAt and directionAt.
 */
#include "level/RoadLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"

namespace crank {

namespace {
float flatLength(const Vec3& d) { return std::hypot(d.x, d.z); }
}  // namespace

std::vector<Vec3> RoadLine::of(const LevelDefinition& def) {
  std::vector<Vec3> line;
  for (const RoutePoint& p : def.route) line.push_back(p.position);
  if (!line.empty()) return line;
  line.push_back(def.start.position);
  for (const LevelObjective& o : def.objectives)
    if (o.finishPoint) line.push_back(o.finishPoint->position);
  return line;
}

RoadLine& RoadLine::attach(GameObject& root, const LevelDefinition& level) {
  auto& line = root.AddComponent<RoadLine>();
  line.points = of(level);
  return line;
}

// Projects `at` onto each segment in full 3D, clamped to its ends, and keeps the closest hit. With
// points (0,0,0), (10,0,0), (10,0,10) and `at` (12,0,4), the second segment wins at t = 0.4,
// giving 10 + 4 = 14.
std::optional<float> RoadLine::nearest(const Vec3& at) const {
  if (points.size() < 2) return std::nullopt;
  float best = std::numeric_limits<float>::max(), bestAlong = 0.0f, start = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], d = points[i + 1] - points[i];
    const float len2 = glm::dot(d, d);
    // Two equal points would divide by zero here, so such a segment counts as its first point.
    const float t = len2 > 1e-6f ? std::clamp(glm::dot(at - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec3 p = a + d * t;
    const float dist = glm::length(at - p);
    if (dist < best) {
      best = dist;
      bestAlong = start + flatLength(d) * t;
    }
    start += flatLength(d);
  }
  return bestAlong;
}

float RoadLine::length() const {
  float total = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) total += flatLength(points[i + 1] - points[i]);
  return total;
}

// The last segment takes whatever lies beyond it, and the clamp holds the result at its end; a
// negative distance gives the first point.
Vec3 RoadLine::pointAt(float along) const {
  if (points.empty()) return Vec3(0.0f);
  float start = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 d = points[i + 1] - points[i];
    const float len = flatLength(d);
    if (along <= start + len || i + 2 == points.size())
      return points[i] + d * (len > 1e-6f ? std::clamp((along - start) / len, 0.0f, 1.0f) : 0.0f);
    start += len;
  }
  return points.back();
}

Vec3 RoadLine::directionAt(float along) const {
  float start = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 d = points[i + 1] - points[i];
    const float len = flatLength(d);
    if ((along < start + len || i + 2 == points.size()) && len > 1e-6f)
      return Vec3(d.x / len, 0.0f, d.z / len);
    start += len;
  }
  return Vec3(0, 0, 1);
}

}  // namespace crank
