#pragma once
// Sounds made from nothing but the clip's name: the name's words pick a kind (countdown
// beep, "GO", whoosh, jingle, fail buzz, click, music loop, rolling noise, landing thump,
// crash, splash, checkpoint chime, bicycle bell) and its hash seeds the details, so every clip sounds the
// same on every run. Loops join end to start without a seam.

#include <cstdint>
#include <string>
#include <vector>

namespace crank::app {

enum class SoundKind { Beep, Go, Whoosh, Jingle, Fail, Click, Music, Rolling, Tone, Thump, Crash, Splash, Chime, Bell };

class SoundSynth {
 public:
  static SoundKind kindOf(const std::string& clipName);
  static bool loops(SoundKind k) { return k == SoundKind::Music || k == SoundKind::Rolling; }
  // 16-bit stereo samples, interleaved, at the given rate.
  static std::vector<int16_t> render(const std::string& clipName, int sampleRate);
  static uint32_t hashOf(const std::string& text);  // FNV-1a
};

}  // namespace crank::app
