#include "app/window/audio/RideSynth.h"

#include <algorithm>
#include <cmath>

namespace crank::app {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kPawlsPerTurn = 24.0f;        // clicks per turn of the rear wheel
constexpr float kRimTurn = 2.0f * 3.14159265f * 0.34f;  // metres per wheel turn
constexpr float kGlide = 0.03f;               // seconds the levels take to follow a target

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

RideSynth::RideSynth(int sampleRate, uint32_t seed) : rate_(static_cast<float>(sampleRate)), state_(seed) {}

void RideSynth::setTarget(const RideSound& s, float masterVolume) {
  roll_ = s.rollSpeed;
  wheel_ = s.wheelSpeed;
  air_ = s.airSpeed;
  flying_ = s.airborne ? 1.0f : 0.0f;
  freewheel_ = s.freewheeling ? 1.0f : 0.0f;
  master_ = masterVolume;
}

float RideSynth::noise() {
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

void RideSynth::mixInto(int16_t* out, int frames) {
  const float dt = 1.0f / rate_;
  const float glide = 1.0f - std::exp(-dt / kGlide);
  const float roll = roll_, wheel = wheel_, air = air_, flying = flying_, freewheel = freewheel_;
  const float master = master_;
  // Targets: roll grows with speed and brightens; wind with the square of the air speed,
  // half as much again in the air; clicks only while the hub freewheels.
  const float rollTarget = 0.11f * clamp01(roll / 14.0f) * (0.4f + 0.6f * clamp01(roll / 4.0f));
  const float windTarget = 0.16f * clamp01((air * air) / 400.0f) * (1.0f + 0.6f * flying);
  const float clickTarget = 0.09f * freewheel * clamp01(wheel / 2.0f);
  const float rollCut = 0.02f + 0.05f * clamp01(roll / 14.0f);
  const float windCut = 0.03f + 0.12f * clamp01(air / 25.0f);
  const float wheelRateTarget = wheel / kRimTurn * kPawlsPerTurn;  // clicks per second
  if (rollLevel_ + windLevel_ + clickLevel_ + rollTarget + windTarget + clickTarget < 1e-5f) return;

  for (int i = 0; i < frames; ++i) {
    rollLevel_ += (rollTarget - rollLevel_) * glide;
    windLevel_ += (windTarget - windLevel_) * glide;
    clickLevel_ += (clickTarget - clickLevel_) * glide;
    wheelRate_ += (wheelRateTarget - wheelRate_) * glide;

    // Tyre roll: twice low-passed noise, a rumble with a faint tread beat.
    rollLow_ += rollCut * (noise() - rollLow_);
    rollLow2_ += rollCut * (rollLow_ - rollLow2_);
    float s = rollLow2_ * 6.0f * rollLevel_;

    // Wind: band-passed noise with a slow gust.
    windLow_ += windCut * (noise() - windLow_);
    windBand_ += windCut * (windLow_ - windBand_);
    gustPhase_ += dt * 0.35f;
    if (gustPhase_ > 1.0f) gustPhase_ -= 1.0f;
    gust_ = 0.75f + 0.25f * std::sin(kTau * gustPhase_);
    s += (windLow_ - windBand_) * 4.0f * windLevel_ * gust_;

    // Freewheel: a short ringing tick each time a pawl drops.
    clickPhase_ += wheelRate_ * dt;
    if (clickPhase_ >= 1.0f) {
      clickPhase_ -= std::floor(clickPhase_);
      clickEnv_ = 1.0f;
      clickFreq_ = 2900.0f + 600.0f * (noise() * 0.5f + 0.5f);
    }
    if (clickEnv_ > 1e-4f) {
      clickRing_ += kTau * clickFreq_ * dt;
      if (clickRing_ > kTau) clickRing_ -= kTau;
      s += std::sin(clickRing_) * clickEnv_ * clickLevel_;
      clickEnv_ *= std::exp(-dt / 0.0012f);
    }

    const float v = std::clamp(s * master, -1.0f, 1.0f) * 32767.0f;
    for (int c = 0; c < 2; ++c) {
      const int mixed = out[2 * i + c] + static_cast<int>(v);
      out[2 * i + c] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
    }
  }
}

}  // namespace crank::app
