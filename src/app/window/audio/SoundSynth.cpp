/*
 * Turns a clip name into 16-bit stereo samples. render() hashes the name to a seed, lets kindOf()
 * choose a kind from the name's words, and calls that kind's generator. A generator adds its
 * layers into a mono Writer, whose stereo() then scales the sum to a peak and copies it to both
 * channels. Random detail comes from a Noise seeded by the hash, so the order and number of its
 * draws are part of how a clip sounds. No state outlives a call.
 */
#include "app/window/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace crank::app {
namespace {

constexpr float kTau = 6.28318530718f;

// Words of a clip name: "countDown_GO2" -> count, down, go, 2.
std::vector<std::string> wordsOf(const std::string& name) {
  std::vector<std::string> words;
  std::string cur;
  // Skips empty words, so a run of separators, or one at either end, adds nothing.
  auto flush = [&] {
    if (!cur.empty()) words.push_back(cur);
    cur.clear();
  };
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) {
      flush();
      continue;
    }
    // A non-empty word means the previous character was a letter or digit, so i - 1 is in range.
    // "countDown_GO2" breaks between t and D and between O and 2, but not inside GO, where both
    // letters are capitals.
    if (!cur.empty()) {
      const unsigned char prev = static_cast<unsigned char>(name[i - 1]);
      const bool camel = std::islower(prev) && std::isupper(c);
      const bool digitEdge = std::isdigit(prev) != std::isdigit(c);
      if (camel || digitEdge) flush();
    }
    cur.push_back(static_cast<char>(std::tolower(c)));
  }
  flush();
  return words;
}

// Keys of three characters or more match the start of a word, so "land" finds "landing". Shorter
// ones must be the whole word, which keeps "go" from finding "gold" and "1" from finding "10".
bool hasWord(const std::vector<std::string>& words, std::initializer_list<const char*> keys) {
  for (auto& w : words)
    for (const char* k : keys) {
      const std::string key = k;
      if (key.size() < 3 ? w == key : w.rfind(key, 0) == 0) return true;
    }
  return false;
}

struct Noise {
  uint32_t state;
  float next() {
    // The unsigned state wraps on overflow. Dropping its low 8 bits leaves 24, which a float holds
    // exactly; divided by 2^23 and less 1 they give a value from -1 up to, but not including, 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Noise through two one-pole filters: what the low-pass lets by, less its own low end.
struct BandNoise {
  float low = 0.0f, band = 0.0f;
  // cutoff is the share of the gap closed per sample, between 0 and 1, so the same figure means a
  // higher band at a higher sample rate. Call it once per sample, as each call moves both filters
  // on.
  float next(Noise& n, float cutoff) {
    low += cutoff * (n.next() - low);
    band += cutoff * (low - band);
    return low - band;
  }
};

// A loop's writer wraps what runs past the end round to the start, so that the notes of the
// last bar ring on into the first and the loop has no seam.
class Writer {
 public:
  Writer(int rate, float seconds, bool loop = false)
      : rate_(rate), loop_(loop), mono_(static_cast<size_t>(rate * seconds), 0.0f) {}
  int rate() const { return rate_; }
  size_t size() const { return mono_.size(); }
  float t(size_t i) const { return static_cast<float>(i) / static_cast<float>(rate_); }
  // Without looping, samples past the end are dropped, so a generator may write a tail without
  // checking the length.
  void add(size_t i, float v) {
    if (loop_ && !mono_.empty()) i %= mono_.size();
    if (i < mono_.size()) mono_[i] += v;
  }
  // Levels inside a generator are only relative, as the loudest sample is brought to peak: a sum
  // that reaches 1.5 with a peak of 0.45 gets a gain of 0.3. The small starting maximum keeps
  // silence from dividing by zero.
  std::vector<int16_t> stereo(float peak) const {
    float maxAbs = 1e-6f;
    for (float v : mono_) maxAbs = std::max(maxAbs, std::fabs(v));
    const float gain = peak / maxAbs;
    std::vector<int16_t> out(mono_.size() * 2);
    for (size_t i = 0; i < mono_.size(); ++i) {
      const auto s = static_cast<int16_t>(std::clamp(mono_[i] * gain, -1.0f, 1.0f) * 32767.0f);
      out[2 * i] = out[2 * i + 1] = s;
    }
    return out;
  }

 private:
  int rate_;
  bool loop_;
  std::vector<float> mono_;
};

// A plucked note: attack of 5 ms, exponential decay.
void note(Writer& w, float start, float length, float freq, float level, float bright) {
  const auto first = static_cast<size_t>(start * static_cast<float>(w.rate()));
  const auto count = static_cast<size_t>(length * static_cast<float>(w.rate()));
  for (size_t k = 0; k < count; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(w.rate());
    // The ramp from zero avoids a click at the start. The decay is tied to the length and reaches
    // exp(-4), about 2 %, at the end, so the cut there is faint.
    const float env = std::min(1.0f, t / 0.005f) * std::exp(-t * 4.0f / length);
    const float ph = kTau * freq * t;
    const float v = std::sin(ph) + bright * 0.35f * std::sin(2.0f * ph) + bright * 0.15f * std::sin(3.0f * ph);
    w.add(first + k, v * env * level);
  }
}

// Equal temperament: note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
float midi(int n) { return 440.0f * std::pow(2.0f, static_cast<float>(n - 69) / 12.0f); }

std::vector<int16_t> beep(int rate, float freq, float length) {
  Writer w(rate, length);
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    // The level rises from 0 over the first 4 ms and falls back over the last 30 ms; a sine cut
    // off at full level would click.
    const float env = std::min(1.0f, t / 0.004f) * std::min(1.0f, (length - t) / 0.03f);
    w.add(i, (std::sin(kTau * freq * t) + 0.2f * std::sin(kTau * 2 * freq * t)) * env);
  }
  return w.stereo(0.5f);
}

std::vector<int16_t> whoosh(int rate, uint32_t seed) {
  const float length = 0.7f;
  Writer w(rate, length);
  Noise n{seed};
  BandNoise air;
  for (size_t i = 0; i < w.size(); ++i) {
    // Here t is the share of the clip gone by, not seconds. The cutoff goes from 0.02 to 0.27 at
    // the middle and back, and the same half sine brings the level to zero at both ends.
    const float t = w.t(i) / length;
    const float cutoff = 0.02f + 0.25f * std::sin(3.14159f * t);  // sweeps up and back down
    w.add(i, air.next(n, cutoff) * std::sin(3.14159f * t));
  }
  return w.stereo(0.45f);
}

std::vector<int16_t> jingle(int rate, uint32_t seed) {
  Writer w(rate, 0.8f);
  // The root is one of 72 to 76 and the steps spell a major chord with its octave, such as 72, 76,
  // 79, 84. The last note starts at 0.27 s and ends at 0.72 s, inside the 0.8 s clip.
  const int root = 72 + static_cast<int>(seed % 5);
  const int steps[] = {0, 4, 7, 12};
  for (int k = 0; k < 4; ++k) note(w, 0.09f * static_cast<float>(k), 0.45f, midi(root + steps[k]), 1.0f, 0.6f);
  return w.stereo(0.45f);
}

std::vector<int16_t> fail(int rate) {
  const float length = 0.7f;
  Writer w(rate, length);
  float phase = 0.0f;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    // The phase counts cycles and is summed sample by sample because the pitch falls, from 380 to
    // 120 Hz. Multiplying the changing frequency by t instead would make it fall twice as fast.
    phase += (380.0f - 260.0f * t / length) / static_cast<float>(rate);
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    w.add(i, saw * std::min(1.0f, (length - t) / 0.1f) * 0.7f);
  }
  return w.stereo(0.4f);
}

std::vector<int16_t> click(int rate) {
  Writer w(rate, 0.05f);
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    // The decay ends near exp(-6), about 0.25 %, so the clip needs no fade-out.
    w.add(i, std::sin(kTau * 1800.0f * t) * std::exp(-t * 120.0f));
  }
  return w.stereo(0.35f);
}

// Eight bars at 120 bpm over a four-chord round; the seed picks the key and the pattern.
std::vector<int16_t> music(int rate, uint32_t seed) {
  const float beat = 0.5f;
  const int beats = 32;
  Writer w(rate, beat * beats, true);
  const int key = 57 + static_cast<int>(seed % 7);
  // Chord roots in semitones above the key, each held for 8 beats. A root of 9 is played minor,
  // with a third of 3 semitones, the others major with 4. With key 57 and the first round, beat 8
  // has chord 64: the bass plays 52 and the arpeggio starts from 76.
  static const int rounds[][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 9, 5, 7}};
  const int* chords = rounds[(seed >> 3) % 4];
  const int pattern = static_cast<int>((seed >> 6) % 3);
  for (int b = 0; b < beats; ++b) {
    const int chord = key + chords[(b / 8) % 4];
    const bool minor = chords[(b / 8) % 4] == 9;
    const int third = minor ? 3 : 4;
    const float t0 = beat * static_cast<float>(b);
    note(w, t0, beat * 0.9f, midi(chord - 12), 0.55f, 0.9f);  // bass on every beat
    for (int s = 0; s < 2; ++s) {                              // arpeggio in eighths
      // Two steps a beat bring the four tones round every two beats, and pattern shifts which
      // comes first: with 1, beat 0 plays the third and then the fifth.
      const int idx = (b * 2 + s + pattern) % 4;
      const int tone = idx == 0 ? 0 : idx == 1 ? third : idx == 2 ? 7 : 12;
      note(w, t0 + beat * 0.5f * static_cast<float>(s), beat * 0.45f, midi(chord + 12 + tone), 0.3f, 0.4f);
    }
    // A seed of its own gives each beat's hat different noise that still repeats from run to run.
    Noise n{seed + static_cast<uint32_t>(b)};
    const auto first = static_cast<size_t>(t0 * static_cast<float>(rate));
    for (size_t k = 0; k < static_cast<size_t>(0.03f * static_cast<float>(rate)); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      w.add(first + k, n.next() * 0.12f * std::exp(-t * 150.0f));               // hat
      if (b % 2 == 0) w.add(first + k, std::sin(kTau * 60.0f * t) * 0.6f * std::exp(-t * 40.0f));  // kick
    }
  }
  return w.stereo(0.3f);
}

// Filtered noise has no period, so the loop's last 0.2 s fade into what follows its start.
std::vector<int16_t> rolling(int rate, uint32_t seed) {
  const float length = 2.0f, overlap = 0.2f;
  Writer w(rate, length, true);
  Noise n{seed};
  float low = 0.0f;
  // Renders 2.2 s for a loop of 2 s. The surplus, about 8820 samples at 44100 Hz, is what gets
  // blended over the start.
  const auto count = static_cast<size_t>(static_cast<float>(rate) * (length + overlap));
  const size_t loop = w.size(), fade = count - loop;
  std::vector<float> raw(count);
  for (size_t i = 0; i < count; ++i) {
    low += 0.01f * (n.next() - low);
    // The 4 Hz sway makes 8 whole turns in 2 s, so it meets itself at the seam; a length that cuts
    // a turn short would break that.
    raw[i] = low * (0.8f + 0.2f * std::sin(kTau * 4.0f * w.t(i)));
  }
  for (size_t i = 0; i < loop; ++i) {
    // At i = 0 head is 0 and the sample is raw[loop], the one that follows raw[loop - 1] at the
    // loop's end, so the seam is continuous. From i = fade on, raw plays alone.
    const float head = i < fade ? static_cast<float>(i) / static_cast<float>(fade) : 1.0f;
    w.add(i, raw[i] * head + (i < fade ? raw[loop + i] * (1.0f - head) : 0.0f));
  }
  return w.stereo(0.2f);
}

// A landing: a falling low thud with a short scuff of grit.
std::vector<int16_t> thump(int rate, uint32_t seed) {
  const float length = 0.45f;
  Writer w(rate, length);
  Noise n{seed};
  float phase = 0.0f, low = 0.0f;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    // The pitch drops from 98 Hz towards 38, hence the summed phase. The scuff dies about three
    // times as fast as the thud: after 0.1 s it is down to 3 %, the thud to 33 %.
    phase += (38.0f + 60.0f * std::exp(-t * 18.0f)) / static_cast<float>(rate);
    low += 0.08f * (n.next() - low);
    const float attack = std::min(1.0f, t / 0.003f);
    w.add(i, attack * (std::sin(kTau * phase) * std::exp(-t * 11.0f) + low * 2.5f * std::exp(-t * 35.0f)));
  }
  return w.stereo(0.7f);
}

// A crash: a heavy hit, then the frame and bars clattering with two smaller bounces.
std::vector<int16_t> crash(int rate, uint32_t seed) {
  const float length = 1.2f;
  Writer w(rate, length);
  Noise n{seed};
  const float partials[] = {523.0f, 1187.0f, 1831.0f, 2647.0f, 3490.0f};
  const float hits[] = {0.0f, 0.27f, 0.48f};
  const float sizes[] = {1.0f, 0.45f, 0.25f};
  float low = 0.0f;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    // One noise filter serves all three hits and moves on once per sample, outside the loop over
    // hits. Stepped per hit, its colour would change as each bounce sets in.
    low += 0.12f * (n.next() - low);
    float v = 0.0f;
    for (int h = 0; h < 3; ++h) {
      const float th = t - hits[h];
      if (th < 0.0f) continue;
      const float a = std::min(1.0f, th / 0.002f) * sizes[h];
      v += a * low * 3.0f * std::exp(-th * 22.0f);
      for (int k = 0; k < 5; ++k) {
        // The seed raises each partial by 0 to 12 % in steps of 3 %, read at a different shift for
        // each, and the bounces sit 5 % and 10 % higher than the first hit.
        const float f = partials[k] * (1.0f + 0.03f * static_cast<float>((seed >> (3 * k)) % 5) + 0.05f * static_cast<float>(h));
        v += a * 0.22f * std::sin(kTau * f * th) * std::exp(-th * (6.0f + 3.0f * static_cast<float>(k)));
      }
    }
    w.add(i, v * std::min(1.0f, (length - t) / 0.05f));
  }
  return w.stereo(0.75f);
}

// A splash: a burst of water noise that darkens as it falls back, and a few bubbles.
std::vector<int16_t> splash(int rate, uint32_t seed) {
  const float length = 1.3f;
  Writer w(rate, length);
  Noise n{seed};
  BandNoise water;
  for (size_t i = 0; i < w.size(); ++i) {
    const float t = w.t(i);
    const float env = std::min(1.0f, t / 0.012f) * std::exp(-t * 3.2f);
    // The cutoff falls from 0.39 towards 0.04, which takes the brightness out while the level
    // decays.
    w.add(i, water.next(n, 0.04f + 0.35f * std::exp(-t * 4.0f)) * 2.5f * env);
  }
  for (int b = 0; b < 9; ++b) {
    // The bubbles go on drawing from the noise the burst has used, first for the start, then for
    // the pitch, so a change to the burst's length changes them too. The last starts before 1.21 s
    // and lasts 0.05 s, which fits in the 1.3 s.
    const float start = 0.25f + 0.11f * static_cast<float>(b) + 0.04f * (n.next() + 1.0f);
    const float f0 = 380.0f + 500.0f * (n.next() * 0.5f + 0.5f);
    const auto first = static_cast<size_t>(start * static_cast<float>(rate));
    float phase = 0.0f;
    for (size_t k = 0; k < static_cast<size_t>(0.05f * static_cast<float>(rate)); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      phase += f0 * (1.0f + t * 12.0f) / static_cast<float>(rate);  // bubbles rise in pitch
      w.add(first + k, 0.18f * std::sin(kTau * phase) * std::sin(3.14159f * t / 0.05f) * std::exp(-static_cast<float>(b) * 0.15f));
    }
  }
  return w.stereo(0.6f);
}

// A checkpoint: two bright bell strikes, a fifth apart.
std::vector<int16_t> chime(int rate) {
  Writer w(rate, 1.1f);
  const float ratios[] = {1.0f, 2.76f, 5.4f};
  const float levels[] = {1.0f, 0.35f, 0.12f};
  for (int s = 0; s < 2; ++s) {
    const float f = s == 0 ? midi(88) : midi(95);
    // The second strike comes 0.12 s after the first and adds to it, as both ring to the end of
    // the clip.
    const auto first = static_cast<size_t>(0.12f * static_cast<float>(s) * static_cast<float>(rate));
    for (size_t k = 0; first + k < w.size(); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      float v = 0.0f;
      for (int p = 0; p < 3; ++p) v += levels[p] * std::sin(kTau * f * ratios[p] * t) * std::exp(-t * (3.5f + 3.0f * static_cast<float>(p)));
      w.add(first + k, v * std::min(1.0f, t / 0.002f));
    }
  }
  return w.stereo(0.45f);
}

// A thumb bell on the handlebar: two quick trills of a small brass dome (a high strike with
// partials that do not sit on a harmonic series), then a rest, so that a loop rings now and
// then rather than all the time.
std::vector<int16_t> bell(int rate) {
  Writer w(rate, 2.2f);
  const float base = 2350.0f;
  const float ratios[] = {1.0f, 1.47f, 2.09f, 2.56f};
  const float levels[] = {1.0f, 0.45f, 0.25f, 0.12f};
  // Two groups of four strikes, 45 ms apart. The last, at 0.495 s, rings for 0.7 s, which leaves
  // about 1 s of the 2.2 s clip silent.
  const float strikes[] = {0.0f, 0.045f, 0.09f, 0.135f, 0.36f, 0.405f, 0.45f, 0.495f};
  for (float start : strikes) {
    const auto first = static_cast<size_t>(start * static_cast<float>(rate));
    const auto count = static_cast<size_t>(0.7f * static_cast<float>(rate));
    for (size_t k = 0; k < count && first + k < w.size(); ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(rate);
      float v = 0.0f;
      for (int p = 0; p < 4; ++p)
        v += levels[p] * std::sin(kTau * base * ratios[p] * t) * std::exp(-t * (6.0f + 4.0f * static_cast<float>(p)));
      w.add(first + k, v * std::min(1.0f, t / 0.001f));
    }
  }
  return w.stereo(0.4f);
}

std::vector<int16_t> tone(int rate, uint32_t seed) {
  Writer w(rate, 0.35f);
  // The pitch lies between 300 and 899 Hz, so names of no known kind can still sound different.
  note(w, 0.0f, 0.35f, 300.0f + static_cast<float>(seed % 600), 1.0f, 0.5f);
  return w.stereo(0.4f);
}

}  // namespace

// Reads the bytes as unsigned char, so characters beyond ASCII hash alike whether or not char is
// signed; the product wraps at 32 bits. Another hash would change how every seeded clip sounds.
uint32_t SoundSynth::hashOf(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The first list that matches wins, so their order matters: "countdown_go" is Go although
// "countdown" fits the beeps, "bicycle_bell" is Bell before the chimes see "bell", and "start"
// must be tested before the jingles, whose "star" would match it.
SoundKind SoundSynth::kindOf(const std::string& clipName) {
  const auto w = wordsOf(clipName);
  if (hasWord(w, {"music", "track", "theme", "bgm", "song", "soundtrack", "loop"})) return SoundKind::Music;
  if (hasWord(w, {"engine", "ride", "riding", "wheel", "roll", "chain", "motor"})) return SoundKind::Rolling;
  if (hasWord(w, {"land", "thump", "impact", "bump"})) return SoundKind::Thump;
  if (hasWord(w, {"crash", "smash", "clatter"})) return SoundKind::Crash;
  if (hasWord(w, {"splash", "water"})) return SoundKind::Splash;
  if (hasWord(w, {"bicycle", "ring", "ringer"})) return SoundKind::Bell;
  if (hasWord(w, {"checkpoint", "chime", "bell", "ding"})) return SoundKind::Chime;
  if (hasWord(w, {"go", "start"})) return SoundKind::Go;
  if (hasWord(w, {"beep", "count", "tick", "1", "2", "3"})) return SoundKind::Beep;
  if (hasWord(w, {"whoosh", "swoosh", "stunt", "flip", "hop", "jump", "air", "wind", "trick"}))
    return SoundKind::Whoosh;
  // Before the jingles: "level_failed" is a level sound, and not a happy one.
  if (hasWord(w, {"fail", "crash", "lose", "lost", "hit", "hurt", "fall", "over", "error", "dead"}))
    return SoundKind::Fail;
  if (hasWord(w, {"coin", "reward", "complete", "win", "success", "unlock", "star", "buy", "purchase",
                  "cash", "finish", "checkpoint", "level"}))
    return SoundKind::Jingle;
  if (hasWord(w, {"click", "button", "tap", "ui", "select", "back", "press"})) return SoundKind::Click;
  return SoundKind::Tone;
}

std::vector<int16_t> SoundSynth::render(const std::string& clipName, int sampleRate) {
  const uint32_t seed = hashOf(clipName);
  // Beep, Go, Fail, Click, Chime and Bell take no seed, so clips that share one of these kinds
  // sound alike.
  switch (kindOf(clipName)) {
    case SoundKind::Beep: return beep(sampleRate, 880.0f, 0.18f);
    case SoundKind::Go: return beep(sampleRate, 1320.0f, 0.45f);
    case SoundKind::Whoosh: return whoosh(sampleRate, seed);
    case SoundKind::Jingle: return jingle(sampleRate, seed);
    case SoundKind::Fail: return fail(sampleRate);
    case SoundKind::Click: return click(sampleRate);
    case SoundKind::Music: return music(sampleRate, seed);
    case SoundKind::Rolling: return rolling(sampleRate, seed);
    case SoundKind::Tone: return tone(sampleRate, seed);
    case SoundKind::Thump: return thump(sampleRate, seed);
    case SoundKind::Crash: return crash(sampleRate, seed);
    case SoundKind::Splash: return splash(sampleRate, seed);
    case SoundKind::Chime: return chime(sampleRate);
    case SoundKind::Bell: return bell(sampleRate);
  }
  // Reached only by a value outside the enum, as each kind returns above.
  return {};
}

}  // namespace crank::app
