#pragma once
// What the sound player needs from an output: clips by name, played once or looped on a
// voice, per-voice volume, a master volume and pause. The mixer output implements it; tests
// record the calls.

#include <string>

#include "platform/audio/RideAudio.h"

namespace crank::app {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Returns a voice id, or -1 when the clip cannot play (no free voice, no device).
  virtual int play(const std::string& clip, float volume, bool loop) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setMasterVolume(float volume) = 0;
  virtual void setPaused(bool paused) = 0;
  // The ride's running sound (tyres, freewheel, wind); an output without it ignores it.
  virtual void setRide(const RideSound& /*ride*/) {}
};

}  // namespace crank::app
