/*
 * Tracks playback without producing sound: Play and PlayOneShot append events to a log, and Update
 * moves a playing source's position on until its clip ends. Listener volume, pause and the log
 * share one record held by the current Runtime, while position and play state belong to each
 * source.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {
struct Global {
  float volume = 1.0f;
  bool pause = false;
  std::vector<AudioEvent> events;
};
Global& global() { return Runtime::current().service<Global>(); }
}  // namespace

float AudioListener::volume() { return global().volume; }
void AudioListener::setVolume(float v) { global().volume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return global().pause; }
void AudioListener::setPause(bool p) { global().pause = p; }

void AudioLog::record(AudioEvent e) {
  auto& ev = global().events;
  // At 4097 entries the oldest 2048 go, leaving 2049 before the new one is added.
  if (ev.size() > 4096) ev.erase(ev.begin(), ev.begin() + 2048);  // nobody consumed them
  ev.push_back(std::move(e));
}
const std::vector<AudioEvent>& AudioLog::events() { return global().events; }
// Moves the list out and leaves an empty one, so no event is handed over twice.
std::vector<AudioEvent> AudioLog::take() { return std::exchange(global().events, {}); }
void AudioLog::clear() { global().events.clear(); }
int AudioLog::count(const std::string& clip) {
  const auto& ev = global().events;
  return static_cast<int>(std::count_if(ev.begin(), ev.end(), [&](auto& e) { return e.clip == clip; }));
}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
  position_ = 0.0f;
  if (clip.valid()) AudioLog::record({clip.name, gameObject().name(), false, volume});
}
void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0f;
}
void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

// Leaves the source's own play state alone, so a one-shot neither restarts nor stops its clip.
void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot.valid() || !isActiveAndEnabled()) return;
  AudioLog::record({oneShot.name, gameObject().name(), true, volume * volumeScale});
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip.valid()) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Sound runs on real time and halts while the listener is paused.
  if (!isPlaying() || AudioListener::pause()) return;
  // Pitch scales speed: a 1 s clip at pitch 2 ends after 0.5 s.
  position_ += Time::unscaledDeltaTime() * pitch;
  if (position_ >= clip.length) {
    // A loop rewinds without calling Play, so repeats add no events.
    if (loop)
      position_ = 0.0f;
    else
      Stop();
  }
}

}  // namespace crank
