#pragma once
// Sound as the game sees it: clips by name, sources on scene objects, one global listener
// volume and pause. Playback is bookkeeping here; the window program's mixer turns the
// playing sources and one-shots into sound, and tests read what played.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace crank {

struct AudioClip {
  std::string name;       // resource name; the mixer synthesises or loads it
  float length = 1.0f;    // seconds
  bool valid() const { return !name.empty(); }
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  int priority = 128;  // 0 most important .. 256 least; a full mixer drops the least first

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  bool isPlaying() const { return playing_ && !paused_; }
  float playTime() const { return position_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0.0f;
};

// Everything that started playing, in order: the mixer consumes it, tests read it.
struct AudioEvent {
  std::string clip;
  std::string source;  // object name
  bool oneShot = false;
  float volume = 1.0f;
};

class AudioListener {
 public:
  static float volume();
  static void setVolume(float v);  // clamped to 0..1
  static bool pause();
  static void setPause(bool p);
};

class AudioLog {
 public:
  static void record(AudioEvent e);
  static const std::vector<AudioEvent>& events();
  static std::vector<AudioEvent> take();  // returns and clears
  static void clear();
  static int count(const std::string& clip);
};

}  // namespace crank
