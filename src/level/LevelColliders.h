#pragma once
// What a level's colliders cost before any of them exists. Every piece of a level becomes a
// collider (children, finish points and items included; a stunt ramp may get three zones
// more), and colliders that overlap cost the physics a pair each: a pile of pieces in one
// spot costs memory and time with the square of its size. A level beyond what any real track
// needs is refused, naming the piece, so that no file can make a level the game cannot hold.

#include <optional>
#include <string>

#include "level/LevelDefinition.h"

namespace crank {

struct ColliderFault {
  std::string path;  // the piece, as the file names it ("props[3].children[1]")
  std::string what;
};

class LevelColliders {
 public:
  // Colliders of one level, counting four for a stunt ramp (itself and its zones).
  static constexpr int kMaxColliders = 4000;
  // Pairs of colliders whose boxes overlap, in the whole level. Real tracks have one or two
  // per piece (a rail on its deck, a piece on the ground); this allows five per piece at the
  // most pieces a level may hold.
  static constexpr int kMaxOverlaps = 20000;
  // Of those, pairs with a prop: a prop is a rigid body, so each such pair is a live contact.
  static constexpr int kMaxPropOverlaps = 2000;

  struct Count {
    int colliders = 0;
    int overlaps = 0;      // counting stops a little past the limit
    int propOverlaps = 0;
  };
  // Counts the colliders and their overlapping pairs, the props' own check aside.
  static Count count(const LevelDefinition& level);
  // The first fault of the level, or nothing: too many colliders, too many overlapping pairs,
  // or two props (children included) that start inside each other.
  static std::optional<ColliderFault> check(const LevelDefinition& level);
};

}  // namespace crank
