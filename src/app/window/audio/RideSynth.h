#pragma once
// The ride's running sound, made sample by sample from a few numbers (see RideAudio): tyre
// roll (low rumble that grows with speed), freewheel clicks whose rate follows the wheel,
// and wind that rises with speed and more so in the air. Targets are set from the game's
// thread and read by the audio thread; levels glide to them so nothing clicks.

#include <atomic>
#include <cstdint>

#include "platform/audio/RideAudio.h"

namespace crank::app {

class RideSynth {
 public:
  explicit RideSynth(int sampleRate, uint32_t seed = 0x5eedu);

  void setTarget(const RideSound& s, float masterVolume);
  // Adds the next `frames` stereo frames (interleaved s16) into `out`, saturating.
  void mixInto(int16_t* out, int frames);

 private:
  float noise();
  float rate_;
  uint32_t state_;
  std::atomic<float> roll_{0}, wheel_{0}, air_{0}, flying_{0}, freewheel_{0}, master_{1};
  // Audio-thread state: smoothed levels, filters, click timing.
  float rollLevel_ = 0, windLevel_ = 0, clickLevel_ = 0, wheelRate_ = 0;
  float rollLow_ = 0, rollLow2_ = 0, windLow_ = 0, windBand_ = 0, gust_ = 0, gustPhase_ = 0;
  float clickPhase_ = 0, clickEnv_ = 0, clickRing_ = 0, clickFreq_ = 3200;
};

}  // namespace crank::app
