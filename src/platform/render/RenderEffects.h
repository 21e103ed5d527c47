#pragma once
// Short-lived effects the game asks for and the renderer shows: puffs of dust, splashes of
// water, a flash of the screen and a shake of the view. The game calls the hooks where it
// knows the event; the window's renderer advances and draws them, the headless program never
// does, and nothing here feeds back into the game (the shake moves only the drawn view, and
// the particles draw their own randomness, not the game's seeded source).
//
//   RenderEffects::of(rt).dust(contactPoint, 1.0f);

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace crank {

class Runtime;

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Color color;
  float size = 0.2f;    // metres across at birth
  float grow = 1.0f;    // metres per second the size grows
  float age = 0.0f;
  float life = 1.0f;    // seconds
  float gravity = 0.0f; // metres per second squared, down
  float drag = 0.0f;    // share of speed lost per second
};

class RenderEffects {
 public:
  static constexpr size_t kMaxParticles = 600;

  static RenderEffects& of(Runtime& rt);

  // strength ~1 for an ordinary landing or skid; more for harder ones.
  void dust(const Vec3& at, float strength, const Color& tint = Color{0.62f, 0.55f, 0.45f, 1.0f});
  void splash(const Vec3& at, float strength);
  void flash(const Color& color, float seconds = 0.35f);
  void shake(float strength, float seconds = 0.4f);  // strength ~1: a hard landing

  // The renderer's side.
  void advance(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  Color flashColor() const;         // alpha is the flash's strength now (0: none)
  Vec3 shakeOffset() const;         // metres to move the eye by this frame
  float shakeStrength() const { return shakeLeft_ > 0.0f ? shake_ * shakeLeft_ / shakeLength_ : 0.0f; }

 private:
  float random();  // [0, 1)
  void emit(const Particle& p);

  std::vector<Particle> particles_;
  Color flash_{1, 1, 1, 0};
  float flashLeft_ = 0.0f, flashLength_ = 1.0f;
  float shake_ = 0.0f, shakeLeft_ = 0.0f, shakeLength_ = 1.0f, shakeClock_ = 0.0f;
  std::uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace crank
