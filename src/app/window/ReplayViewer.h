#pragma once
// The window's side of watching a recorded ride: Space or P pauses and goes on, S switches
// between full speed and a quarter (slow motion), C goes from the ride's own follow camera to
// a camera beside the bike and to a free one (arrows turn it round the bike, + and - bring it
// nearer or further), Esc or closing the window ends it. Nothing else the viewer presses
// reaches the game: the ride's own inputs drive it. Recorded frames are ridden at the pace
// they were recorded (or one per window frame in a test's fixed steps).

#include <SDL.h>

#include <functional>
#include <string>

#include "app/replay/RidePlayback.h"
#include "platform/engine/Math.h"

namespace crank::app {

class ReplayViewer {
 public:
  explicit ReplayViewer(RidePlayback& playback) : playback_(playback) {}

  // A key event meant for the viewer; true when it was used. ended() turns true on Esc.
  bool key(const SDL_KeyboardEvent& k);
  bool ended() const { return ended_; }
  bool paused() const { return paused_; }
  float speed() const { return slow_ ? 0.25f : 1.0f; }

  // Rides the recorded frames due after a window frame of realDt seconds, calling step with
  // each frame's time step; `paced` false rides exactly one. Returns the game time ridden.
  float advance(float realDt, bool paced, const std::function<void(float)>& step);

  // "Replay - paused" and the like, for the window's title.
  std::string title() const;

  enum class View { Follow, Side, Free };
  View view() const { return view_; }
  // Where the viewer's camera stands to watch a bike at this pose (Side and Free; the game's
  // own camera in Follow). realDt turns the free camera while an arrow is held.
  void look(const Vec3& bikeAt, const Quat& bikeTurn, float realDt, Vec3& cameraAt,
            Quat& cameraTurn);

 private:
  RidePlayback& playback_;
  bool paused_ = false, slow_ = false, ended_ = false;
  double due_ = 0.0;  // game time owed to the real clock
  View view_ = View::Follow;
  float yaw_ = 135.0f, pitch_ = 20.0f, distance_ = 10.0f;  // the free camera round the bike
  float yawRate_ = 0.0f, pitchRate_ = 0.0f;  // degrees a second, while arrows are held
};

}  // namespace crank::app
