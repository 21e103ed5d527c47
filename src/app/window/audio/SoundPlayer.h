#pragma once
// Turns the game's sound bookkeeping into sound: every frame it plays what the AudioLog
// says started (one-shots, and Play() of sources that do not loop), keeps one looping voice
// per playing looping AudioSource, and applies the listener's volume and pause. One-shots
// that start while the listener is paused are dropped rather than piling up for later.
// The ride's running sound goes to the output as it is, silent while paused.

#include <map>
#include <string>
#include <utility>

#include "app/window/audio/SoundBackend.h"

namespace crank {
class AudioSource;
class Runtime;
}  // namespace crank

namespace crank::app {

class SoundPlayer {
 public:
  explicit SoundPlayer(SoundBackend& out) : out_(out) {}
  void update(Runtime& rt);
  void stopAll();

 private:
  struct Loop {
    int voice = -1;
    std::string clip;
    float volume = -1.0f;
  };
  using SourceKey = std::pair<long long, const AudioSource*>;

  SoundBackend& out_;
  std::map<SourceKey, Loop> loops_;
  float masterVolume_ = -1.0f;
  bool paused_ = false;
};

}  // namespace crank::app
