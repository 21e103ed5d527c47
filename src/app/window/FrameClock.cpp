/*
 * Measures time on SDL's performance counter from last_, which only tick moves on. pace and
 * wouldWait just read it, so a wait made before tick counts as part of the frame that tick
 * reports.
 */
#include "app/window/FrameClock.h"

#include <algorithm>

#include <SDL.h>

namespace crank::app {

FrameClock::FrameClock()
    : last_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

// Half a second comes back as 0.1, and a negative time as 0.
float FrameClock::capped(double seconds) {
  return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxDelta)));
}

void FrameClock::pace(int fps) const {
  if (fps <= 0) return;
  const double frame = 1.0 / fps;
  for (;;) {
    // Read again on each round, since a sleep can last longer than asked.
    const double spent = sinceTick();
    if (spent >= frame) return;
    const double left = frame - spent;
    // Sleep while more than a couple of milliseconds remain, then spin for precision.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  }
}

bool FrameClock::wouldWait(int fps) const { return fps > 0 && sinceTick() < 1.0 / fps; }

double FrameClock::sinceTick() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_;
}

float FrameClock::tick() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now - last_) / frequency_;
  last_ = now;
  return capped(dt);
}

}  // namespace crank::app
