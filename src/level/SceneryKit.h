#pragma once
// The low-poly things the land around a level is made of, each a few shapes under one holder:
// the renderer draws every shape of a kind in one instanced call, so a hundred trees cost
// about what one does. Nothing here has a collider.

#include <random>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace crank {

class GameObject;
class Runtime;
class Transform;

// The scenery's own random source: seeded by the level, apart from the game's, so that the
// look of a level never changes a draw the ride depends on.
class SceneryRandom {
 public:
  explicit SceneryRandom(unsigned seed) : gen_(seed) {}
  float range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }
  bool chance(float p) { return range(0.0f, 1.0f) < p; }
  Color vary(const Color& c, float amount);

 private:
  std::mt19937 gen_;
};

namespace scenery {

// Flat ground from x0..x1, z0..z1 with its top at `top`.
void slab(Runtime& rt, Transform& parent, float x0, float x1, float z0, float z1, float top, const Color& c,
          const std::string& material);
void roundTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd);
void pineTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd);
void palmTree(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd);
void cactus(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd);
void rock(Runtime& rt, Transform& parent, const Vec3& at, float scale, const Color& c, SceneryRandom& rnd);
void bush(Runtime& rt, Transform& parent, const Vec3& at, float scale, SceneryRandom& rnd);
// A gentle rise: a flattened dome sunk into the ground.
void hill(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, const Color& c,
          const std::string& material);
// A peak of `height` on a base about `width` across, snow-capped when asked.
void mountain(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, const Color& c, bool snow,
              SceneryRandom& rnd);
// A flat-topped desert butte in two tiers.
void mesa(Runtime& rt, Transform& parent, const Vec3& at, float width, float height, SceneryRandom& rnd);
void cloud(Runtime& rt, Transform& parent, const Vec3& at, float size, SceneryRandom& rnd);
void building(Runtime& rt, Transform& parent, const Vec3& at, const Vec3& size, float yaw, SceneryRandom& rnd);
void boat(Runtime& rt, Transform& parent, const Vec3& at, float yaw, SceneryRandom& rnd);
void crane(Runtime& rt, Transform& parent, const Vec3& at, float yaw);
void lighthouse(Runtime& rt, Transform& parent, const Vec3& at);
void streetLamp(Runtime& rt, Transform& parent, const Vec3& at);
// Two rails on posts from `a` to `b` (on the ground, y is the ground's top).
void fence(Runtime& rt, Transform& parent, const Vec3& a, const Vec3& b, const Color& c);

}  // namespace scenery
}  // namespace crank
