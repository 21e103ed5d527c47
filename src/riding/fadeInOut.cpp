/*
 * Holds a single fade: each fade call records start, target and duration through crossFade, and
 * Update then moves the image's alpha until the time is up.
 */
#include "riding/fadeInOut.h"

#include "platform/engine/Time.h"

namespace crank {

namespace {
constexpr float kFadeSeconds = 1.3f;
constexpr float kDelayedFadeSeconds = 2.0f;
constexpr float kScenesAlpha = 0.1f;
}  // namespace

void fadeInOut::Start() {
  // Has to precede fadeOut, which takes its starting alpha from the image.
  if (Image* img = blackFade.get()) img->color.a = 1.0f;
  fadeOut();
}

void fadeInOut::Update() {
  if (!running_) return;
  Image* img = blackFade.get();
  if (!img) {
    running_ = false;
    return;
  }
  // Unscaled time keeps the fadeInScenes fade moving while the game's time scale is slowed or
  // zero.
  elapsed_ += realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  // A zero duration counts as finished at once instead of dividing by zero.
  const float t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0f;
  img->color.a = math::lerp(from_, to_, t);
  if (t >= 1.0f) running_ = false;
}

void fadeInOut::fadeIn() { crossFade(1.0f, kFadeSeconds, false); }
void fadeInOut::fadeOut() { crossFade(0.0f, kFadeSeconds, false); }
void fadeInOut::fadeOutForDelay() { crossFade(0.0f, kDelayedFadeSeconds, false); }
void fadeInOut::fadeInScenes() { crossFade(kScenesAlpha, kFadeSeconds, true); }

void fadeInOut::crossFade(float alpha, float seconds, bool realTime) {
  Image* img = blackFade.get();
  if (!img) return;
  from_ = img->color.a;
  to_ = alpha;
  duration_ = seconds;
  elapsed_ = 0.0f;
  realTime_ = realTime;
  running_ = true;
}

}  // namespace crank
