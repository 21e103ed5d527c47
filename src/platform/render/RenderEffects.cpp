/*
 * Holds short-lived visual effects as plain state: a capped pool of particles, one flash and one
 * shake. Bursts enter the pool through emit, while flash and shake start countdowns. Nothing moves
 * or fades until advance is called; flashColor and shakeOffset only derive values from the time
 * reached.
 */
#include "platform/render/RenderEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Runtime.h"

namespace crank {

RenderEffects& RenderEffects::of(Runtime& rt) { return rt.service<RenderEffects>(); }

float RenderEffects::random() {
  // xorshift: cheap, and its own, so effects never shift the game's random draws.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  // 16777216 is 2^24, so a 24-bit value maps to the range from 0 to just below 1.
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

// When full, age is judged as a share of life: 0.6 s of 0.7 is replaced before 0.8 s of 1.3.
void RenderEffects::emit(const Particle& p) {
  if (particles_.size() < kMaxParticles) {
    particles_.push_back(p);
    return;
  }
  // Full: the oldest puff makes way.
  *std::max_element(particles_.begin(), particles_.end(),
                    [](const Particle& a, const Particle& b) { return a.age / a.life < b.age / b.life; }) = p;
}

void RenderEffects::dust(const Vec3& at, float strength, const Color& tint) {
  const float s = std::clamp(strength, 0.0f, 4.0f);
  // Strength 1 gives 16 puffs, the cap of 4 gives 46.
  const int count = static_cast<int>(6 + 10 * s);
  for (int i = 0; i < count; ++i) {
    const float a = random() * 6.2831853f;
    const float speed = (0.6f + random() * 1.6f) * (0.6f + 0.4f * s);
    Particle p;
    p.position = at + Vec3(std::cos(a) * 0.15f, 0.05f + random() * 0.1f, std::sin(a) * 0.15f);
    p.velocity = Vec3(std::cos(a) * speed, 0.3f + random() * 0.8f, std::sin(a) * speed);
    const float shade = 0.85f + random() * 0.3f;
    p.color = Color{tint.r * shade, tint.g * shade, tint.b * shade, 0.55f};
    p.size = 0.25f + random() * 0.2f;
    p.grow = 0.9f + random() * 0.6f;
    p.life = 0.7f + random() * 0.6f;
    p.gravity = -0.15f;  // warm dust drifts up a little
    p.drag = 2.5f;
    emit(p);
  }
}

void RenderEffects::splash(const Vec3& at, float strength) {
  const float s = std::clamp(strength, 0.0f, 4.0f);
  const int count = static_cast<int>(24 + 20 * s);
  for (int i = 0; i < count; ++i) {
    const float a = random() * 6.2831853f;
    const float out = 0.5f + random() * 2.0f;
    Particle p;
    p.position = at + Vec3(std::cos(a) * 0.3f, 0.0f, std::sin(a) * 0.3f);
    // Strength raises only the upward speed and the drop count; the outward speed does not depend
    // on it.
    p.velocity = Vec3(std::cos(a) * out, 2.5f + random() * 3.5f * (0.7f + 0.3f * s), std::sin(a) * out);
    p.color = Color{0.85f, 0.93f, 1.0f, 0.8f};
    p.size = 0.12f + random() * 0.15f;
    p.grow = 0.25f;
    p.life = 0.8f + random() * 0.5f;
    p.gravity = 9.81f;
    p.drag = 0.3f;
    emit(p);
  }
}

void RenderEffects::flash(const Color& color, float seconds) {
  flash_ = color;
  // The floor keeps flashColor from dividing by zero.
  flashLength_ = std::max(seconds, 0.01f);
  flashLeft_ = flashLength_;
}

void RenderEffects::shake(float strength, float seconds) {
  // A new shake never weakens one still running.
  if (strength < shakeStrength()) return;
  shake_ = std::clamp(strength, 0.0f, 3.0f);
  shakeLength_ = std::max(seconds, 0.01f);
  shakeLeft_ = shakeLength_;
}

void RenderEffects::advance(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= p.gravity * dt;
    // Clamped at zero so a long step stops a particle instead of reversing it: drag 2.5 over 0.5 s
    // would give -0.25.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.position += p.velocity * dt;
    p.size += p.grow * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  flashLeft_ = std::max(0.0f, flashLeft_ - dt);
  shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
  shakeClock_ += dt;
}

Color RenderEffects::flashColor() const {
  Color c = flash_;
  const float t = flashLeft_ / flashLength_;
  // Squaring makes the fade quick at first: with half the time left, a quarter of the alpha
  // remains.
  c.a = flash_.a * t * t;
  return c;
}

Vec3 RenderEffects::shakeOffset() const {
  const float s = shakeStrength() * 0.06f;
  if (s <= 0.0f) return Vec3(0.0f);
  // Two unrelated frequencies per axis read as a jolt, not a wobble.
  const float t = shakeClock_;
  // The sines bound the offset: with s at 0.18, x and y stay within 0.27 and z within 0.054.
  return s * Vec3(std::sin(t * 71.0f) + 0.5f * std::sin(t * 113.0f), std::sin(t * 89.0f + 1.3f) + 0.5f * std::sin(t * 131.0f),
                  0.3f * std::sin(t * 97.0f + 2.1f));
}

}  // namespace crank
