#pragma once
// Sound output through SDL_mixer. Clips come from assets/sounds/<name>.wav or .ogg when such
// a file exists, else they are synthesised from their name; the ride's running sound is
// synthesised as it plays. Without an audio device every call does nothing and the game runs
// silent.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/audio/RideSynth.h"
#include "app/window/audio/SoundBackend.h"

struct Mix_Chunk;

namespace crank::app {

class MixerOutput : public SoundBackend {
 public:
  MixerOutput();
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  bool open() const { return open_; }

  int play(const std::string& clip, float volume, bool loop) override;
  void setVolume(int voice, float volume) override;
  void stop(int voice) override;
  void setMasterVolume(float volume) override;
  void setPaused(bool paused) override;
  void setRide(const RideSound& ride) override;

 private:
  Mix_Chunk* chunk(const std::string& clip);
  static void mixRide(void* self, unsigned char* stream, int bytes);  // on the audio thread

  struct Clip {
    Mix_Chunk* chunk = nullptr;
    std::vector<int16_t> samples;  // owns the memory of a synthesised chunk
  };
  bool open_ = false;
  int rate_ = 44100;
  float master_ = 1.0f;
  // The ride's sound is mixed under the clips through the mixer's music hook (the game plays
  // its music as clips); the synth lives as long as the device.
  std::unique_ptr<RideSynth> ride_;
  std::map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace crank::app
