/*
 * Brings the output into line with the game once per update. The listener's state goes out first,
 * then a scan of the AudioSources finds the loops that play, the log's events start one-shots, and
 * the kept voices are compared with the scan. The scan must come before the events, since it tells
 * which of them belong to a loop.
 */
#include "app/window/audio/SoundPlayer.h"

#include <set>

#include "platform/audio/Audio.h"
#include "platform/audio/RideAudio.h"
#include "platform/engine/Runtime.h"

namespace crank::app {

void SoundPlayer::update(Runtime& rt) {
  const float master = AudioListener::volume();
  if (master != masterVolume_) out_.setMasterVolume(masterVolume_ = master);
  const bool paused = AudioListener::pause();
  if (paused != paused_) out_.setPaused(paused_ = paused);
  out_.setRide(paused_ ? RideSound{} : RideAudio::state());

  // Looping sources that play now, keyed by object and component.
  std::map<SourceKey, AudioSource*> looping;
  std::set<std::pair<std::string, std::string>> loopClips;  // (object name, clip)
  for (AudioSource* s : rt.FindObjectsOfType<AudioSource>()) {
    if (!s->loop || !s->clip.valid()) continue;
    loopClips.insert({s->gameObject().name(), s->clip.name});
    if (s->isPlaying()) looping[{s->gameObject().id(), s}] = s;
  }

  for (const AudioEvent& e : AudioLog::take()) {
    if (!e.oneShot && loopClips.count({e.source, e.clip})) continue;  // the loop below plays it
    if (paused_) continue;
    out_.play(e.clip, e.volume, false);
  }

  for (auto it = loops_.begin(); it != loops_.end();) {
    auto live = looping.find(it->first);
    // A source that changed its clip loses its voice here and gets a new one further down, as its
    // key is then gone from loops_.
    if (live == looping.end() || live->second->clip.name != it->second.clip) {
      if (it->second.voice >= 0) out_.stop(it->second.voice);
      it = loops_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [key, s] : looping) {
    const float volume = s->mute ? 0.0f : s->volume;
    auto it = loops_.find(key);
    if (it == loops_.end()) {
      // An entry with voice -1 is kept too, so a refused loop is not asked for again every frame.
      Loop l{out_.play(s->clip.name, volume, true), s->clip.name, volume};
      loops_.emplace(key, l);
    } else if (it->second.volume != volume) {
      it->second.volume = volume;
      if (it->second.voice >= 0) out_.setVolume(it->second.voice, volume);
    }
  }
}

void SoundPlayer::stopAll() {
  for (auto& [key, l] : loops_)
    if (l.voice >= 0) out_.stop(l.voice);
  loops_.clear();
}

}  // namespace crank::app
