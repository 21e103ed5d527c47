#include "level/LevelColliders.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace crank {
namespace {

// A collider as the physics will first see it: its box in level space.
struct Placed {
  Vec3 lo, hi;
  Vec3 centre;
  float ball = 0.0f;  // radius of the largest ball inside the piece's box (props' own check)
  bool prop = false;
  std::string path;
};

// The shape's extent about its origin, as the riding layer builds its collider.
void localBox(const LevelPiece& p, Vec3& half, Vec3& offset) {
  offset = Vec3(0.0f);
  half = p.size * 0.5f;
  if (p.trigger) return;
  switch (p.shape) {
    case MeshShape::Sphere: half = Vec3(0.5f * std::max({p.size.x, p.size.y, p.size.z})); break;
    case MeshShape::Capsule: {
      const float r = 0.5f * std::max(p.size.x, p.size.z);
      half = {r, 0.5f * std::max(p.size.y, 2.0f * r), r};
      break;
    }
    case MeshShape::Plane:
      half = {0.5f * p.size.x, 0.05f, 0.5f * p.size.z};
      offset = {0.0f, -0.05f, 0.0f};
      break;
    default: break;
  }
}

struct Walk {
  std::vector<Placed> placed;
  int colliders = 0;

  void piece(const LevelPiece& p, const Vec3& parentPos, const Quat& parentRot, const std::string& path, bool prop,
             bool ramp) {
    const Quat rot = parentRot * math::fromEuler(p.rotation);
    const Vec3 pos = parentPos + parentRot * p.position;
    add(p, pos, rot, path, prop, ramp);
    for (size_t i = 0; i < p.children.size(); ++i)
      piece(p.children[i], pos, rot, path + ".children[" + std::to_string(i) + "]", prop, ramp);
  }
  // A piece at a pose of its own (items, which are moved to their spawn point at the start).
  void placedAt(const LevelPiece& p, const LevelPose& pose, const std::string& path) {
    LevelPiece moved = p;
    moved.position = pose.position;
    moved.rotation = pose.rotation;
    piece(moved, Vec3(0.0f), math::identity(), path, false, false);
  }

 private:
  void add(const LevelPiece& p, const Vec3& pos, const Quat& rot, const std::string& path, bool prop, bool ramp) {
    colliders += ramp ? 4 : 1;
    Vec3 half, offset;
    localBox(p, half, offset);
    const glm::mat3 r = glm::mat3_cast(rot);
    Vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis)
      for (int k = 0; k < 3; ++k) extent[axis] += std::fabs(r[k][axis]) * half[k];
    Placed c;
    c.centre = pos + rot * offset;
    c.lo = c.centre - extent;
    c.hi = c.centre + extent;
    c.ball = 0.5f * std::min({p.size.x, p.size.y, p.size.z});
    c.prop = prop;
    c.path = path;
    placed.push_back(std::move(c));
  }
};

Walk walkLevel(const LevelDefinition& level) {
  Walk w;
  const Quat none = math::identity();
  for (const LevelSection& s : level.sections)
    for (size_t i = 0; i < s.pieces.size(); ++i)
      w.piece(s.pieces[i], Vec3(0.0f), none, s.name + "[" + std::to_string(i) + "]", s.name == "props",
              s.name == "stuntRamps");
  for (size_t i = 0; i < level.objectives.size(); ++i)
    if (level.objectives[i].finishPoint)
      w.piece(*level.objectives[i].finishPoint, Vec3(0.0f), none, "Objectives[" + std::to_string(i) + "].FinishPoint",
              false, false);
  for (size_t i = 0; i < level.items.size(); ++i)
    w.placedAt(level.items[i].piece, level.items[i].spawnPoint, "Items[" + std::to_string(i) + "]");
  return w;
}

bool overlap(const Placed& a, const Placed& b) {
  return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y && a.lo.z < b.hi.z && b.lo.z < a.hi.z;
}

// Sweeps along the level's longest axis, so that only pieces that share a stretch of it are
// compared, and stops a pair past the limit: the cost stays bounded for any file. `worst`
// gets the piece with the most overlaps seen.
LevelColliders::Count countOverlaps(std::vector<Placed>& placed, size_t& worst) {
  LevelColliders::Count n;
  if (placed.empty()) return n;
  Vec3 lo = placed[0].lo, hi = placed[0].hi;
  for (const Placed& c : placed) lo = glm::min(lo, c.lo), hi = glm::max(hi, c.hi);
  const Vec3 span = hi - lo;
  const int axis = span.x >= span.y && span.x >= span.z ? 0 : span.y >= span.z ? 1 : 2;
  std::vector<size_t> order(placed.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].lo[axis] < placed[b].lo[axis]; });
  std::vector<int> hits(placed.size(), 0);
  std::vector<size_t> open;
  for (size_t i : order) {
    const Placed& c = placed[i];
    std::erase_if(open, [&](size_t j) { return placed[j].hi[axis] <= c.lo[axis]; });
    for (size_t j : open) {
      if (!overlap(c, placed[j])) continue;
      ++n.overlaps;
      if (c.prop || placed[j].prop) ++n.propOverlaps;
      ++hits[i], ++hits[j];
      if (n.overlaps > LevelColliders::kMaxOverlaps || n.propOverlaps > LevelColliders::kMaxPropOverlaps) {
        worst = static_cast<size_t>(std::max_element(hits.begin(), hits.end()) - hits.begin());
        return n;
      }
    }
    open.push_back(i);
  }
  worst = static_cast<size_t>(std::max_element(hits.begin(), hits.end()) - hits.begin());
  return n;
}

}  // namespace

LevelColliders::Count LevelColliders::count(const LevelDefinition& level) {
  Walk w = walkLevel(level);
  size_t worst = 0;
  Count n = countOverlaps(w.placed, worst);
  n.colliders = w.colliders;
  return n;
}

std::optional<ColliderFault> LevelColliders::check(const LevelDefinition& level) {
  Walk w = walkLevel(level);
  if (w.colliders > kMaxColliders)
    return ColliderFault{"(top)", "more than " + std::to_string(kMaxColliders) +
                                      " colliders in one level (a stunt ramp counts four, with its zones)"};
  // Props are rigid bodies: ones that start inside each other are pushed apart with contacts
  // between every pair. Two props are refused when the largest balls inside their boxes
  // overlap, which they never do by accident; children are props too.
  std::vector<const Placed*> props;
  for (const Placed& c : w.placed)
    if (c.prop) props.push_back(&c);
  for (size_t i = 1; i < props.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      const float apart = props[i]->ball + props[j]->ball;
      const Vec3 d = props[i]->centre - props[j]->centre;
      if (glm::dot(d, d) < apart * apart)
        return ColliderFault{props[i]->path, "starts inside " + props[j]->path + "; props must start apart"};
    }
  size_t worst = 0;
  const Count n = countOverlaps(w.placed, worst);
  if (n.propOverlaps > kMaxPropOverlaps)
    return ColliderFault{w.placed[worst].path, "overlaps other pieces; more than " + std::to_string(kMaxPropOverlaps) +
                                                   " pairs of pieces overlap a prop in one level, which no track "
                                                   "needs (each pair is a live contact)"};
  if (n.overlaps > kMaxOverlaps)
    return ColliderFault{w.placed[worst].path, "overlaps other pieces; more than " + std::to_string(kMaxOverlaps) +
                                                   " pairs of pieces overlap in one level, which no track needs "
                                                   "(piled pieces cost the physics with the square of their number)"};
  return std::nullopt;
}

}  // namespace crank
