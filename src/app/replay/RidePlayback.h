#pragma once
// Rides a recording again: before each frame it does what the player did before that frame,
// and a driver object, made where the recorder's bot stood in the scene, does in the frame
// what was done in it. Each frame runs with its recorded time step.

#include <cstddef>
#include <string>

#include "app/replay/RideRecording.h"
#include "platform/engine/Component.h"

namespace crank::app {

class RidePlayback;

// Does a frame's in-frame actions in its Update, where the bot did them when it rode.
class ReplayDriver : public Component {
 public:
  RidePlayback* playback = nullptr;
  void Update() override;
};

class RidePlayback {
 public:
  RidePlayback(Runtime& rt, RideRecording recording);

  bool finished() const { return next_ >= recording_.frames.size(); }
  // The next frame's time step (0 when there is none).
  float nextDt() const { return finished() ? 0.0f : recording_.frames[next_].dt; }
  // Does what was done before the next frame; returns that frame's time step.
  float beforeFrame();
  void afterFrame() { inFrame_ = nullptr; }
  void doInFrameActions();

  // Set when an action could not be done again (the ride went another way); the run stops.
  const std::string& error() const { return error_; }
  size_t framesPlayed() const { return next_; }
  const RideRecording& recording() const { return recording_; }

 private:
  void perform(const RecordedAction& a);

  Runtime& rt_;
  RideRecording recording_;
  size_t next_ = 0;
  const RecordedFrame* inFrame_ = nullptr;
  std::string error_;
};

}  // namespace crank::app
