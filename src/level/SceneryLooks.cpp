/*
 * Lays out the land, sea, props and sky around a level's area in one of five looks. build derives
 * the land and sea heights, puts down the ground, runs the function for the look and adds clouds
 * last. Ring turns random draws into points outside the area, and SceneryKit makes the objects at
 * them. One random source runs through the whole build, so adding, removing or reordering a draw
 * changes everything placed after it for the same seed.
 */
#include "level/SceneryLooks.h"

#include <algorithm>
#include <cmath>

#include "level/SceneryKit.h"
#include "platform/engine/Runtime.h"

namespace crank {

namespace {



// Bit flags to be combined into masks. kFront is the low z edge of the area and kBack the high z
// edge.
enum Side { kLeft = 1, kRight = 2, kFront = 4, kBack = 8, kAllSides = 15 };

constexpr float kReach = LevelScenery::kWorldReach;

// Places things on the land around the level's area: a point of the area's edge on one of
// the allowed sides, then `lo`..`hi` metres out from it.
class Ring {
 public:
  // Keeps references to the area and the random source, so both must outlive the ring.
  Ring(const SceneryArea& a, float landTop, SceneryRandom& rnd) : a_(a), top_(landTop), rnd_(rnd) {}

  Vec3 at(float lo, float hi, int sides = kAllSides) {
    const float w = a_.maxX - a_.minX, l = a_.maxZ - a_.minZ;
    float total = 0.0f;
    // A side's chance is its share of the allowed length: for 100 by 300 with all sides, the left
    // gets 300 of 800. A side that is off has length 0 and can't be hit, so the mask needs at
    // least one side.
    const float lengths[4] = {sides & kLeft ? l : 0.0f, sides & kRight ? l : 0.0f, sides & kFront ? w : 0.0f,
                              sides & kBack ? w : 0.0f};
    for (float len : lengths) total += len;
    float t = rnd_.range(0.0f, total);
    // Distances bunch up near the track, where they are seen.
    const float u = rnd_.range(0.0f, 1.0f);
    // With 6 to 110 m, a middle draw of 0.5 gives 32 m rather than 58, so about half of the points
    // fall within 32 m.
    const float d = lo + (hi - lo) * u * u;
    // Runs 15 percent past both ends of the side, 45 m on a 300 m side, so the land beyond the
    // corners isn't bare.
    const float along = rnd_.range(-0.15f, 1.15f);
    if (t < lengths[0]) return {a_.minX - d, top_, a_.minZ + l * along};
    t -= lengths[0];
    if (t < lengths[1]) return {a_.maxX + d, top_, a_.minZ + l * along};
    t -= lengths[1];
    if (t < lengths[2]) return {a_.minX + w * along, top_, a_.minZ - d};
    return {a_.minX + w * along, top_, a_.maxZ + d};
  }
  float top() const { return top_; }

 private:
  const SceneryArea& a_;
  float top_;
  SceneryRandom& rnd_;
};

struct Palette {
  Color land, hills, mountains, rocks;
  const char* landMaterial;
};

// The palettes are static, so the returned reference stays valid after the call.
const Palette& paletteOf(LevelEnvironment look) {
  static const Palette park{{0.34f, 0.58f, 0.27f, 1}, {0.3f, 0.52f, 0.25f, 1}, {0.46f, 0.52f, 0.6f, 1}, {0.55f, 0.55f, 0.53f, 1}, "grass"};
  static const Palette forest{{0.23f, 0.43f, 0.2f, 1}, {0.17f, 0.36f, 0.18f, 1}, {0.42f, 0.46f, 0.52f, 1}, {0.45f, 0.45f, 0.44f, 1}, "grass"};
  static const Palette desert{{0.87f, 0.73f, 0.5f, 1}, {0.85f, 0.68f, 0.45f, 1}, {0.7f, 0.47f, 0.33f, 1}, {0.66f, 0.45f, 0.32f, 1}, "sand"};
  static const Palette harbour{{0.6f, 0.6f, 0.58f, 1}, {0.35f, 0.5f, 0.3f, 1}, {0.45f, 0.5f, 0.58f, 1}, {0.5f, 0.5f, 0.5f, 1}, "concrete"};
  static const Palette city{{0.5f, 0.5f, 0.52f, 1}, {0.32f, 0.5f, 0.28f, 1}, {0.5f, 0.54f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 1}, "concrete"};
  switch (look) {
    case LevelEnvironment::Park: return park;
    case LevelEnvironment::Forest: return forest;
    case LevelEnvironment::Desert: return desert;
    case LevelEnvironment::Harbour: return harbour;
    case LevelEnvironment::City: return city;
  }
  // A value outside the enumeration gets the park colours, but build's own switch then places no
  // props for it.
  return park;
}

constexpr Color kSea{0.12f, 0.34f, 0.52f, 1.0f};

// Ground on every side of the area given by `landSides`; water (at `seaTop`) on the others.
void ground(Runtime& rt, Transform& p, const SceneryArea& a, float top, float seaTop, int landSides, const Palette& pal) {
  // The four slabs surround the area without overlapping, as two faces at one height would
  // flicker; none goes under the area itself. For x -50 to 50 and z -50 to 250, the left one
  // covers x -3050 to -50 and z -3050 to 3250, and the front one only x -50 to 50.
  auto piece = [&](bool land, float x0, float x1, float z0, float z1) {
    if (land)
      scenery::slab(rt, p, x0, x1, z0, z1, top, pal.land, pal.landMaterial);
    else
      scenery::slab(rt, p, x0, x1, z0, z1, seaTop, kSea, "water");
  };
  // Left and right run the whole depth; front and back fill between them.
  piece(landSides & kLeft, -kReach + a.minX, a.minX, -kReach + a.minZ, a.maxZ + kReach);
  piece(landSides & kRight, a.maxX, a.maxX + kReach, -kReach + a.minZ, a.maxZ + kReach);
  piece(landSides & kFront, a.minX, a.maxX, -kReach + a.minZ, a.minZ);
  piece(landSides & kBack, a.minX, a.maxX, a.maxZ, a.maxZ + kReach);
}

void clouds(Runtime& rt, Transform& p, const SceneryArea& a, SceneryRandom& rnd, int count) {
  // Clouds are centred on the area, not spread by the ring, so they also pass over the track.
  // Their height doesn't follow the floor.
  const float cx = (a.minX + a.maxX) * 0.5f, cz = (a.minZ + a.maxZ) * 0.5f;
  for (int i = 0; i < count; ++i)
    scenery::cloud(rt, p, {cx + rnd.range(-650.f, 650.f), rnd.range(95.f, 160.f), cz + rnd.range(-650.f, 650.f)},
                   rnd.range(9.f, 20.f), rnd);
}

void peaks(Runtime& rt, Transform& p, Ring& ring, const Palette& pal, SceneryRandom& rnd, int count, bool snow,
           int sides = kAllSides) {
  for (int i = 0; i < count; ++i)
    scenery::mountain(rt, p, ring.at(300.f, 470.f, sides), rnd.range(220.f, 380.f), rnd.range(90.f, 170.f),
                      rnd.vary(pal.mountains, 0.08f), snow, rnd);
}

void hills(Runtime& rt, Transform& p, Ring& ring, const Palette& pal, SceneryRandom& rnd, int count,
           int sides = kAllSides) {
  for (int i = 0; i < count; ++i) {
    // The widest hill reaches 100 m from its centre, so starting at 110 m keeps it off the area.
    // Widening the hills means moving this band out too.
    Vec3 at = ring.at(110.f, 300.f, sides);
    scenery::hill(rt, p, at, rnd.range(90.f, 200.f), rnd.range(10.f, 28.f), rnd.vary(pal.hills, 0.08f), pal.landMaterial);
  }
}

// Fences along both long sides of the area, a step back from its edge.
void fences(Runtime& rt, Transform& p, const SceneryArea& a, float top, const Color& c, int sides) {
  // Hides the side flag of the same name inside this function, so a test for the back side can't
  // be written here as it stands.
  constexpr float kBack = 2.5f;
  if (sides & kLeft) scenery::fence(rt, p, {a.minX - kBack, top, a.minZ}, {a.minX - kBack, top, a.maxZ}, c);
  if (sides & kRight) scenery::fence(rt, p, {a.maxX + kBack, top, a.minZ}, {a.maxX + kBack, top, a.maxZ}, c);
}

// Bands widen with the size of the things in them: bushes up to 40 m, trees to 110, hills to 300
// and peaks to 470, so the big shapes form the backdrop.
void park(Runtime& rt, Transform& p, const SceneryArea& a, Ring& ring, SceneryRandom& rnd) {
  const Palette& pal = paletteOf(LevelEnvironment::Park);
  for (int i = 0; i < 45; ++i) scenery::roundTree(rt, p, ring.at(6.f, 110.f), rnd.range(0.8f, 1.5f), rnd);
  for (int i = 0; i < 12; ++i) scenery::bush(rt, p, ring.at(3.f, 40.f), rnd.range(0.7f, 1.4f), rnd);
  for (int i = 0; i < 8; ++i) scenery::rock(rt, p, ring.at(4.f, 60.f), rnd.range(0.8f, 2.2f), pal.rocks, rnd);
  fences(rt, p, a, ring.top(), {0.62f, 0.46f, 0.3f, 1}, kLeft | kRight);
  hills(rt, p, ring, pal, rnd, 10);
  peaks(rt, p, ring, pal, rnd, 8, true);
}

// Needs no area of its own, since each position comes from the ring.
void forest(Runtime& rt, Transform& p, Ring& ring, SceneryRandom& rnd) {
  const Palette& pal = paletteOf(LevelEnvironment::Forest);
  for (int i = 0; i < 80; ++i) scenery::pineTree(rt, p, ring.at(4.f, 150.f), rnd.range(1.0f, 2.0f), rnd);
  for (int i = 0; i < 10; ++i) scenery::roundTree(rt, p, ring.at(4.f, 60.f), rnd.range(0.9f, 1.4f), rnd);
  for (int i = 0; i < 12; ++i) scenery::rock(rt, p, ring.at(3.f, 80.f), rnd.range(1.0f, 3.0f), pal.rocks, rnd);
  hills(rt, p, ring, pal, rnd, 10);
  peaks(rt, p, ring, pal, rnd, 10, true);
}

void desert(Runtime& rt, Transform& p, Ring& ring, SceneryRandom& rnd) {
  const Palette& pal = paletteOf(LevelEnvironment::Desert);
  for (int i = 0; i < 8; ++i) scenery::palmTree(rt, p, ring.at(3.f, 22.f), rnd.range(0.9f, 1.3f), rnd);
  for (int i = 0; i < 24; ++i) scenery::cactus(rt, p, ring.at(5.f, 120.f), rnd.range(0.7f, 1.4f), rnd);
  for (int i = 0; i < 24; ++i) scenery::rock(rt, p, ring.at(4.f, 140.f), rnd.range(1.0f, 4.0f), pal.rocks, rnd);
  hills(rt, p, ring, pal, rnd, 12);
  // A mesa is at most 130 m wide, so at 170 m or more from the edge it can't reach the track.
  for (int i = 0; i < 10; ++i) scenery::mesa(rt, p, ring.at(170.f, 400.f), rnd.range(60.f, 130.f), rnd.range(35.f, 85.f), rnd);
  peaks(rt, p, ring, pal, rnd, 5, false);
}

// Quays and the town on the left and behind the start, the open sea on the right and ahead.
void harbour(Runtime& rt, Transform& p, const SceneryArea& a, Ring& ring, SceneryRandom& rnd) {
  const Palette& pal = paletteOf(LevelEnvironment::Harbour);
  // Must match the land sides build passes to ground for this look, or buildings and hills would
  // stand in the sea.
  constexpr int kLand = kLeft | kFront;
  for (int i = 0; i < 12; ++i) {
    const Vec3 at = ring.at(14.f, 70.f, kLand);
    scenery::building(rt, p, at, {rnd.range(14.f, 26.f), rnd.range(7.f, 12.f), rnd.range(10.f, 20.f)}, rnd.chance(0.5f) ? 0.f : 90.f, rnd);
  }
  // Jibs swung out over the town, away from the track.
  for (int i = 0; i < 4; ++i) scenery::crane(rt, p, ring.at(4.f, 9.f, kLeft), rnd.range(230.f, 310.f));
  // One lamp each 45 m from the low z edge: z -50 to 250 gives seven, the last at 220.
  for (float z = a.minZ; z < a.maxZ; z += 45.f) scenery::streetLamp(rt, p, {a.minX - 2.0f, ring.top(), z});
  for (int i = 0; i < 8; ++i) {
    Vec3 at = ring.at(20.f, 260.f, kRight | kBack);
    // The ring returns land height, so boats have to be lowered. Over a level's own water they
    // take its surface; otherwise they sit 0.1 m under the sea that build lays 0.9 m below the
    // ground.
    at.y = a.floorIsWater ? a.floor : ring.top() - 1.0f;
    scenery::boat(rt, p, at, rnd.range(0.f, 360.f), rnd);
  }
  scenery::lighthouse(rt, p, {a.maxX + 70.f, ring.top(), a.maxZ + 40.f});
  // A 30 m square islet centred under the lighthouse, which stands past the right and back edges
  // where ground laid water. The slab is 1 m thick, so its underside is below the sea at either
  // sea height.
  scenery::slab(rt, p, a.maxX + 55.f, a.maxX + 85.f, a.maxZ + 25.f, a.maxZ + 55.f, ring.top(), pal.rocks, "rock");
  for (int i = 0; i < 22; ++i) {
    const Vec3 at = ring.at(200.f, 420.f, kLand);
    const float w = rnd.range(20.f, 45.f);
    scenery::building(rt, p, at, {w, rnd.range(30.f, 95.f), w * rnd.range(0.7f, 1.2f)}, 0.f, rnd);
  }
  hills(rt, p, ring, pal, rnd, 6, kLand);
  peaks(rt, p, ring, pal, rnd, 6, true, kLand);
}

void city(Runtime& rt, Transform& p, const SceneryArea& a, Ring& ring, SceneryRandom& rnd) {
  const Palette& pal = paletteOf(LevelEnvironment::City);
  for (int i = 0; i < 55; ++i) {
    const Vec3 at = ring.at(14.f, 130.f);
    const float w = rnd.range(10.f, 22.f);
    scenery::building(rt, p, at, {w, rnd.range(10.f, 55.f), w * rnd.range(0.7f, 1.3f)}, 0.f, rnd);
  }
  // The far skyline: at 50 m or taller these blocks are above building's limit for a roof part.
  for (int i = 0; i < 26; ++i) {
    const Vec3 at = ring.at(200.f, 430.f);
    const float w = rnd.range(25.f, 50.f);
    scenery::building(rt, p, at, {w, rnd.range(50.f, 150.f), w * rnd.range(0.7f, 1.2f)}, 0.f, rnd);
  }
  for (int i = 0; i < 12; ++i) scenery::roundTree(rt, p, ring.at(4.f, 10.f), rnd.range(0.8f, 1.1f), rnd);
  for (float z = a.minZ; z < a.maxZ; z += 40.f)
    for (float x : {a.minX - 2.0f, a.maxX + 2.0f}) scenery::streetLamp(rt, p, {x, ring.top(), z});
  fences(rt, p, a, ring.top(), {0.3f, 0.32f, 0.35f, 1}, kLeft | kRight);
  peaks(rt, p, ring, pal, rnd, 4, true);
}

}  // namespace

void SceneryLooks::build(Runtime& rt, Transform& p, LevelEnvironment look, const SceneryArea& a, unsigned seed) {
  SceneryRandom rnd(seed);
  // Water at -2 gives land at -1.65 and sea at -2; a dry floor at 0 gives land at 0 and sea at
  // -0.9. Land is above the sea in both cases.
  const float top = a.floorIsWater ? a.floor + LevelScenery::kShoreHeight : a.floor;
  // Where a level has no water of its own the sea lies a little under its ground.
  const float seaTop = a.floorIsWater ? a.floor : a.floor - 0.9f;
  Ring ring(a, top, rnd);
  const Palette& pal = paletteOf(look);
  // Draws no random numbers, so changing the ground leaves the props where they were.
  ground(rt, p, a, top, seaTop, look == LevelEnvironment::Harbour ? (kLeft | kFront) : kAllSides, pal);
  switch (look) {
    case LevelEnvironment::Park: park(rt, p, a, ring, rnd); break;
    case LevelEnvironment::Forest: forest(rt, p, ring, rnd); break;
    case LevelEnvironment::Desert: desert(rt, p, ring, rnd); break;
    case LevelEnvironment::Harbour: harbour(rt, p, a, ring, rnd); break;
    case LevelEnvironment::City: city(rt, p, a, ring, rnd); break;
  }
  // Being last, the cloud count can change without moving anything else.
  clouds(rt, p, a, rnd, look == LevelEnvironment::Desert ? 5 : 12);
}

}  // namespace crank
