/*
 * Plays a recorded ride at a pace the viewer sets and places a camera to watch it. Key events only
 * change state (pause, speed, view, turn rates), which advance and look read on later window
 * frames. Game time owed to the real clock gathers in due_ and is paid off in whole recorded
 * frames, until the playback finishes or reports an error.
 */
#include "app/window/ReplayViewer.h"

#include <algorithm>
#include <cmath>

namespace crank::app {

namespace {
constexpr int kMostFramesAtOnce = 4;  // a stalled window catches up a little, not all at once
// In seconds of game time. Debt beyond this is dropped, so after a long stall the replay runs late
// and does not race.
constexpr double kMostOwed = 0.25;
}  // namespace

bool ReplayViewer::key(const SDL_KeyboardEvent& k) {
  const bool down = k.type == SDL_KEYDOWN;
  constexpr float kTurnRate = 90.0f;  // degrees a second
  switch (k.keysym.sym) {
    // Arrows set a rate on press and clear it on release; look turns that into an angle by elapsed
    // time, so key repeats change nothing.
    case SDLK_LEFT:
      yawRate_ = down ? -kTurnRate : 0.0f;
      return true;
    case SDLK_RIGHT:
      yawRate_ = down ? kTurnRate : 0.0f;
      return true;
    case SDLK_UP:
      pitchRate_ = down ? kTurnRate * 0.5f : 0.0f;
      return true;
    case SDLK_DOWN:
      pitchRate_ = down ? -kTurnRate * 0.5f : 0.0f;
      return true;
    default:
      break;
  }
  if (!down || k.repeat) return true;  // other releases and repeats do nothing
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
    case SDLK_c:
      view_ = view_ == View::Follow ? View::Side : view_ == View::Side ? View::Free : View::Follow;
      return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      // From 4 one press gives 3, not 2: the camera stops short of the bike.
      distance_ = std::max(3.0f, distance_ - 2.0f);
      return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      distance_ = std::min(40.0f, distance_ + 2.0f);
      return true;
    default:
      return false;
  }
}

void ReplayViewer::look(const Vec3& bikeAt, const Quat& bikeTurn, float realDt, Vec3& cameraAt,
                        Quat& cameraTurn) {
  const Vec3 target = bikeAt + Vec3(0.0f, 0.9f, 0.0f);
  Vec3 offset;
  if (view_ == View::Side) {
    // Level with the rider, off his right, as a film crew beside the track would stand.
    Vec3 right = bikeTurn * Vec3(1.0f, 0.0f, 0.0f);
    // Flattened so that a leaning bike does not tip the camera. With the bike on its side nothing
    // is left to normalise, and the world's X axis steps in.
    right.y = 0.0f;
    right = glm::length(right) > 1e-3f ? glm::normalize(right) : Vec3(1.0f, 0.0f, 0.0f);
    offset = right * 8.0f + Vec3(0.0f, 1.5f, 0.0f);
  } else {
    yaw_ += yawRate_ * realDt;
    // Kept below 90 degrees, where cos(pitch) is 0 and yaw would no longer move the camera.
    pitch_ = std::clamp(pitch_ + pitchRate_ * realDt, -5.0f, 80.0f);
    const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
    offset = distance_ * Vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                              std::cos(yaw) * std::cos(pitch));
  }
  cameraAt = target + offset;
  cameraTurn = math::lookRotation(-offset);
}

float ReplayViewer::advance(float realDt, bool paced, const std::function<void(float)>& step) {
  const auto rideOne = [&] {
    const float dt = playback_.beforeFrame();
    step(dt);
    playback_.afterFrame();
    return dt;
  };
  const auto canRide = [&] { return !playback_.finished() && playback_.error().empty(); };
  // Clearing the debt here keeps the ride from jumping ahead when it goes on.
  if (paused_ || !canRide()) {
    due_ = 0.0;
    return 0.0f;
  }
  if (!paced) return rideOne();
  // In slow motion a window frame of 0.016 s adds 0.004, so a recorded frame of 0.016 s is ridden
  // about every fourth window frame.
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
