#pragma once
// Records a ride as it is ridden: hears the runtime's input and its button presses and
// operation calls, and keeps them per frame with the frame's time step. The program calls
// beginFrame before each step and endFrame after it; what is heard between frames belongs to
// the next one, as the devices are read before it runs.

#include "app/replay/RideRecording.h"

namespace crank {
class Runtime;
}

namespace crank::app {

class ReplayRecorder {
 public:
  ReplayRecorder(Runtime& rt, RideRecording start);
  ~ReplayRecorder();  // stops listening
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  void beginFrame(float dt);
  void endFrame();
  // The recording so far; what was heard after the last frame is left out.
  const RideRecording& recording() const { return recording_; }
  RideRecording& recording() { return recording_; }

 private:
  void hear(std::vector<std::string> words);

  Runtime& rt_;
  RideRecording recording_;
  std::vector<RecordedAction> pending_;
  bool inFrame_ = false;
};

}  // namespace crank::app
