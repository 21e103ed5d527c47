#pragma once
// The gameplay scene's music loops, result sounds and clock countdown sound.

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/ObjectRef.h"

namespace crank {

struct SFX_Objects {
  std::vector<ObjectRef> BGMusicLoops;  // all playing (active) or all silent together
  AudioClip LevelCompleteSFX;
  AudioClip LevelFailedSFX;
  ObjectRef CountDown;  // active while the clock is in its last 15 seconds
};

}  // namespace crank
