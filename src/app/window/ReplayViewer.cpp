#include "app/window/ReplayViewer.h"

#include <algorithm>

namespace crank::app {

namespace {
constexpr int kMostFramesAtOnce = 4;  // a stalled window catches up a little, not all at once
constexpr double kMostOwed = 0.25;
}  // namespace

bool ReplayViewer::key(const SDL_KeyboardEvent& k) {
  if (k.type != SDL_KEYDOWN || k.repeat) return true;  // releases and repeats do nothing
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
      ended_ = true;
      return true;
    case SDLK_SPACE:
    case SDLK_p:
      paused_ = !paused_;
      return true;
    case SDLK_s:
      slow_ = !slow_;
      return true;
    default:
      return false;
  }
}

float ReplayViewer::advance(float realDt, bool paced, const std::function<void(float)>& step) {
  const auto rideOne = [&] {
    const float dt = playback_.beforeFrame();
    step(dt);
    playback_.afterFrame();
    return dt;
  };
  const auto canRide = [&] { return !playback_.finished() && playback_.error().empty(); };
  if (paused_ || !canRide()) {
    due_ = 0.0;
    return 0.0f;
  }
  if (!paced) return rideOne();
  due_ = std::min(kMostOwed, due_ + static_cast<double>(realDt) * speed());
  float ridden = 0.0f;
  for (int n = 0; n < kMostFramesAtOnce && canRide() && due_ >= playback_.nextDt(); ++n) {
    const float dt = rideOne();
    due_ -= dt;
    ridden += dt;
  }
  return ridden;
}

std::string ReplayViewer::title() const {
  std::string t = "Crankset - replay";
  if (!playback_.error().empty()) return t + " (it went another way: " + playback_.error() + ")";
  if (playback_.finished()) return t + " (ended; Esc closes)";
  if (paused_)
    t += " (paused)";
  else if (slow_)
    t += " (slow motion)";
  return t + " - Space pause, S slow motion, Esc end";
}

}  // namespace crank::app
