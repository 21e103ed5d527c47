/*
 * Follows sound from synthesis to the output device. SoundSynth renders clips from their names and
 * RideSynth mixes the continuous ride noise; both are judged on raw interleaved stereo samples by
 * loudness, steps between neighbours and counted clicks. MixerOutput then runs on SDL's disk
 * driver, and the file it writes is read back and measured. SoundPlayer, which turns the scene's
 * audio sources and the shared listener and ride state into backend calls, is run against a
 * recording fake, and those shared values need resetting after a test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <climits>
#include <cmath>

#include "app/window/audio/MixerOutput.h"
#include "app/window/audio/RideSynth.h"
#include "app/window/audio/SoundPlayer.h"
#include "app/window/audio/SoundSynth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RideAudio.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

TEST(SoundSynth, PicksTheKindFromTheClipName) {
  struct Case {
    const char* name;
    SoundKind kind;
  };
  // Several names overlap on purpose: countDownGO contains countdown yet is Go, logo ends in go
  // yet stays a Tone, and mystery fits no kind and falls back to Tone. Letter case varies too.
  for (Case c : {Case{"countdown_3", SoundKind::Beep}, Case{"Beep", SoundKind::Beep}, Case{"countDownGO", SoundKind::Go},
                 Case{"stunt_whoosh", SoundKind::Whoosh}, Case{"BackFlip", SoundKind::Whoosh},
                 Case{"LevelComplete", SoundKind::Jingle}, Case{"coins", SoundKind::Jingle},
                 Case{"level_failed", SoundKind::Fail}, Case{"button_click", SoundKind::Click},
                 Case{"bike_crash", SoundKind::Crash}, Case{"bike_land", SoundKind::Thump},
                 Case{"water_splash", SoundKind::Splash}, Case{"checkpoint", SoundKind::Chime},
                 Case{"bicycle_bell", SoundKind::Bell},
                 Case{"GamePlayMusic", SoundKind::Music}, Case{"track2", SoundKind::Music},
                 Case{"bike_engine", SoundKind::Rolling}, Case{"mystery", SoundKind::Tone},
                 Case{"logo", SoundKind::Tone}}) {
    EXPECT_EQ(SoundSynth::kindOf(c.name), c.kind) << c.name;
  }
}

TEST(SoundSynth, RendersAudibleRepeatableStereo) {
  for (const char* name : {"countdown_3", "stunt_whoosh", "GamePlayMusic", "crash", "mystery", "bike_land", "bike_crash",
                           "water_splash", "checkpoint"}) {
    const auto a = SoundSynth::render(name, 22050);
    ASSERT_FALSE(a.empty()) << name;
    // Left and right samples alternate, so a whole number of frames means an even count.
    EXPECT_EQ(a.size() % 2, 0u);
    int peak = 0;
    for (int16_t s : a) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << name;
    EXPECT_LT(peak, 32767) << name;  // headroom, never clipped
    // The same name and rate must give identical samples, so any noise in a clip has to come from
    // a fixed sequence.
    EXPECT_EQ(a, SoundSynth::render(name, 22050)) << name;
  }
  // Two music tracks differ.
  EXPECT_NE(SoundSynth::render("music1", 8000), SoundSynth::render("music2", 8000));
}

// A looped clip played twice running: the step across the join is no bigger than the
// clip's own steps, so the join is not heard.
TEST(SoundSynth, MusicAndRollingLoopsJoinWithoutASeam) {
  for (const char* name : {"menu_music", "music_ride", "bike_roll"}) {
    const auto a = SoundSynth::render(name, 22050);
    ASSERT_TRUE(SoundSynth::loops(SoundSynth::kindOf(name))) << name;
    std::vector<int> steps;
    // Stepping by two compares a sample with the previous one of the same channel; here the left
    // one.
    for (size_t i = 2; i < a.size(); i += 2) steps.push_back(std::abs(a[i] - a[i - 2]));
    std::sort(steps.begin(), steps.end());
    // The step that 99.9% of all steps do not exceed: of 22050 sorted steps it is number 22027, so
    // a few rare jumps cannot loosen the limit.
    const int typical = steps[steps.size() * 999 / 1000];
    // From the last left sample to the first, which is the step heard when the loop starts over.
    const int join = std::abs(a[0] - a[a.size() - 2]);
    EXPECT_LE(join, typical) << name << ": the loop clicks where it starts again";
  }
}

// Bounds are in samples, not frames, so a time in frames must be doubled by the caller. An end
// past the buffer is cut back, and an empty range counts as silence.
float rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
}

std::vector<int16_t> ride(const RideSound& r, float seconds = 1.0f, int rate = 22050) {
  RideSynth synth(rate);
  synth.setTarget(r, 1.0f);
  // One second at 22050 needs 44100 samples, while mixInto counts in frames, hence the halving
  // below. The buffer starts at zero so that it ends up holding the ride alone.
  std::vector<int16_t> out(static_cast<size_t>(seconds * static_cast<float>(rate)) * 2, 0);
  synth.mixInto(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

// Airborne is left at its default; only the three speeds and the freewheel differ between callers.
RideSound rolling(float speed, bool freewheel = false) {
  RideSound r;
  r.rollSpeed = r.wheelSpeed = r.airSpeed = speed;
  r.freewheeling = freewheel;
  return r;
}

TEST(RideSynth, TyreRollAndWindGetLouderWithSpeedAndWindMoreSoInTheAir) {
  EXPECT_EQ(rms(ride(RideSound{})), 0.0f) << "a bike at rest is silent";
  float last = 0.0f;
  for (float speed : {1.0f, 4.0f, 8.0f, 14.0f}) {
    // 4410 samples are 2205 frames, the first 0.1 s at this rate.
    const float level = rms(ride(rolling(speed)), 4410);  // past the first glide
    EXPECT_GT(level, last * 1.15f) << speed << " m/s";
    last = level;
  }
  EXPECT_LT(last, 12000.0f) << "headroom for the clips on top";
  RideSound air;
  air.airborne = true;
  air.airSpeed = 8.0f;
  const float slowAir = rms(ride(air), 4410);
  air.airSpeed = 16.0f;
  const float fastAir = rms(ride(air), 4410);
  EXPECT_GT(fastAir, slowAir * 2.0f) << "the wind rises with speed";
  // Same air speed, with nothing but the airborne flag changed, so the difference in level comes
  // from that flag.
  RideSound ground = air;
  ground.airborne = false;
  EXPECT_GT(fastAir, rms(ride(ground), 4410) * 1.3f) << "and more in the air";
}

// Ticks of a freewheeling hub: rising edges of the sound's fast part.
int ticks(const std::vector<int16_t>& s) {
  int n = 0;
  bool above = false;
  for (size_t i = 2; i < s.size(); i += 2) {
    const bool now = std::abs(s[i] - s[i - 2]) > 1500;
    if (now && !above) ++n;
    // Once a click has begun it lasts until the level falls to 300 or less, so the ringing after
    // its first jump is not counted again.
    above = now || (above && std::abs(s[i]) > 300);
  }
  return n;
}

TEST(RideSynth, FreewheelClicksFollowTheWheelAndStopWhenPedalling) {
  RideSound slow, fast;
  slow.wheelSpeed = 2.0f;
  fast.wheelSpeed = 6.0f;
  slow.freewheeling = fast.freewheeling = true;  // in the air: no tyre roll under the clicks
  // ride() lasts one second by default, so the count is the rate itself: 2 / 2.14 * 24 = 22.4 and
  // 6 / 2.14 * 24 = 67.3.
  const int slowTicks = ticks(ride(slow)), fastTicks = ticks(ride(fast));
  // 24 pawls a turn of a wheel 2.14 m round: about 22 and 67 a second.
  EXPECT_NEAR(slowTicks, 22, 4);
  EXPECT_NEAR(fastTicks, 67, 8);
  fast.freewheeling = false;
  EXPECT_EQ(ticks(ride(fast)), 0) << "pedalling drives the hub: no clicks";
}

TEST(RideSynth, ASuddenChangeOfSpeedGlidesWithoutAClick) {
  RideSynth synth(22050);
  std::vector<int16_t> out(22050 * 2, 0);
  synth.setTarget(rolling(1.0f), 1.0f);
  synth.mixInto(out.data(), 11025);
  synth.setTarget(rolling(14.0f), 1.0f);
  // 11025 frames fill 22050 samples, so the second half begins exactly where the first ended.
  synth.mixInto(out.data() + 22050, 11025);
  int biggest = 0;
  // Looks at 100 frames on each side of the change. The pair 22048 and 22050 spans the join
  // itself.
  for (size_t i = 22050 - 200; i < 22050 + 200; i += 2) biggest = std::max(biggest, std::abs(out[i + 2] - out[i]));
  EXPECT_LT(biggest, 2500);
  synth.setTarget(rolling(14.0f), 0.0f);
  std::vector<int16_t> quiet(22050 * 2, 0);
  synth.mixInto(quiet.data(), 22050);
  // The first half second is left out because the volume glides down instead of cutting off.
  EXPECT_LT(rms(quiet, 22050), 1.0f) << "the master volume turns it down";
}

// The real mixer with SDL's disk driver, which writes the mix to a file as fast as it can.
class DiskMix {
 public:
  // The driver and its file are chosen before the output is made, because SDL reads these settings
  // when it starts audio. Tag and process id keep parallel runs from writing to one file.
  explicit DiskMix(const std::string& tag)
      : file_(std::filesystem::temp_directory_path() / ("crankset-mix-" + tag + "-" + std::to_string(::getpid()) + ".raw")) {
    std::filesystem::remove(file_);
    ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    out_ = std::make_unique<MixerOutput>();
  }
  ~DiskMix() {
    // The output goes first, so nothing is still writing when the file is removed. After samples()
    // it is already gone and this does nothing.
    out_.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ::unsetenv("SDL_DISKAUDIODELAY");
    std::filesystem::remove(file_);
  }
  // Not to be called after samples(), which gives the output up and leaves a null pointer here.
  MixerOutput& out() { return *out_; }
  // Waits (at most a few seconds) until this many stereo frames are on disk; returns how many are.
  size_t waitFor(size_t frames) {
    // The limit counts yields, not time. A stalled driver ends the loop early, so callers must
    // check the number returned.
    for (int i = 0; i < 2'000'000 && written() < frames; ++i) std::this_thread::yield();
    return written();
  }
  size_t written() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file_, ec);
    // A stereo frame is two 16-bit samples, 4 bytes. A file that does not exist yet counts as 0
    // frames.
    return ec ? 0 : static_cast<size_t>(bytes / 4);
  }
  // Ends the recording: take every measurement that needs a running mixer before this.
  std::vector<int16_t> samples() {
    out_.reset();  // closes the device and flushes the file
    std::ifstream in(file_, std::ios::binary);
    std::vector<int16_t> s;
    int16_t v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) s.push_back(v);
    return s;
  }

 private:
  std::filesystem::path file_;
  std::unique_ptr<MixerOutput> out_;
};

// Frames per second of the mix. Indexes into the samples read back are twice as large.
constexpr size_t kRate = 44100;

TEST(MixerOutput, OnTheDiskDriverTheRideGetsLouderWithSpeed) {
  DiskMix mix("ride");
  ASSERT_TRUE(mix.out().open());
  mix.out().setRide(rolling(2.0f));
  const size_t slowEnd = mix.waitFor(kRate);
  mix.out().setRide(rolling(12.0f));
  // Leaves 4410 frames, 0.1 s, for audio already queued at the old speed and for the glide to the
  // new one.
  const size_t fastStart = mix.written() + kRate / 10;  // the change reaches the mix by here
  ASSERT_GE(mix.waitFor(fastStart + kRate), fastStart + kRate / 2) << "the disk driver stalled";
  const auto s = mix.samples();
  // slowEnd and fastStart are frames and are doubled here, while kRate / 5 is already in samples:
  // 8820 of them, the first 0.1 s.
  const float slow = rms(s, kRate / 5, 2 * slowEnd), fast = rms(s, 2 * fastStart);
  EXPECT_GT(slow, 30.0f) << "the slow ride is heard";
  EXPECT_GT(fast, slow * 2.5f);
}

TEST(MixerOutput, OnTheDiskDriverTheMenuMusicRunsOnPastItsLoopPoint) {
  DiskMix mix("music");
  ASSERT_TRUE(mix.out().open());
  const auto clip = SoundSynth::render("menu_music", static_cast<int>(kRate));
  const size_t loopFrames = clip.size() / 2;
  // The clip cannot begin before this frame, so the search for its first non-zero sample starts
  // here.
  const size_t before = mix.written();
  ASSERT_GE(mix.out().play("menu_music", 1.0f, true), 0);
  // One full pass plus three seconds: one second of the repeat is compared, and the rest covers
  // the delay before the clip is heard.
  const size_t enough = mix.written() + loopFrames + 3 * kRate;
  ASSERT_GE(mix.waitFor(enough), enough) << "the disk driver stalled";
  const auto s = mix.samples();
  // Where the clip starts in the mix, then the same clip again right after its end.
  size_t start = 2 * before;
  while (start < s.size() && s[start] == 0) ++start;
  ASSERT_LT(start + clip.size() + 2 * kRate, s.size());
  size_t differ = 0;
  int biggestStep = 0;
  for (size_t i = 0; i < 2 * kRate; ++i) {
    const size_t at = start + clip.size() + i;
    // A difference of up to 2 out of 32767 is let through as rounding on the way through the
    // mixer.
    differ += std::abs(s[at] - clip[i]) > 2 ? 1 : 0;
    biggestStep = std::max(biggestStep, std::abs(s[at] - s[at - 2]));
  }
  EXPECT_EQ(differ, 0u) << "the second time round is the clip again from its start";
  const int join = std::abs(s[start + clip.size()] - s[start + clip.size() - 2]);
  EXPECT_LE(join, biggestStep) << "a click at the loop point";
}

// Records what the player asks for. A voice's number is its index in the list and stopped voices
// stay in it, so numbers remain valid and a test can still look at them afterwards.
struct FakeOutput : SoundBackend {
  struct Voice {
    std::string clip;
    float volume;
    bool loop, playing = true;
  };
  std::vector<Voice> voices;
  // No real volume is negative, so -1 shows that none was ever passed on.
  float master = -1;
  int pauses = 0;
  int play(const std::string& clip, float volume, bool loop) override {
    voices.push_back({clip, volume, loop});
    return static_cast<int>(voices.size()) - 1;
  }
  void setVolume(int v, float volume) override { voices[static_cast<size_t>(v)].volume = volume; }
  void stop(int v) override { voices[static_cast<size_t>(v)].playing = false; }
  void setMasterVolume(float v) override { master = v; }
  // Counts requests to pause only; resuming leaves the number as it is.
  void setPaused(bool p) override { pauses += p ? 1 : 0; }
  void setRide(const RideSound& r) override { ride = r; }
  RideSound ride;
};

TEST(SoundPlayer, PlaysOneShotsOnceAndKeepsOneVoicePerLoop) {
  test::TestWorld w;
  AudioSource* music = nullptr;
  AudioSource* fx = nullptr;
  w.load("s", [&](Runtime& rt) {
    music = &rt.CreateObject("Music").AddComponent<AudioSource>();
    music->clip = {"GamePlayMusic", 8.0f};
    music->loop = true;
    fx = &rt.CreateObject("FX").AddComponent<AudioSource>();
    // Keeps this source from starting a voice of its own, so just its one-shots are heard.
    fx->playOnAwake = false;
  });
  FakeOutput out;
  SoundPlayer player(out);
  AudioListener::setVolume(0.5f);
  fx->PlayOneShot({"countdown_3", 0.2f}, 0.5f);
  w.frames(1);
  player.update(w.rt());
  // The second update must add nothing: the one-shot is used up and the loop already has its
  // voice.
  player.update(w.rt());
  ASSERT_EQ(out.voices.size(), 2u);
  EXPECT_EQ(out.voices[0].clip, "countdown_3");
  EXPECT_FALSE(out.voices[0].loop);
  // The listener's 0.5 goes to the master volume alone; multiplied in here as well, it would give
  // 0.25.
  EXPECT_FLOAT_EQ(out.voices[0].volume, 0.5f);
  EXPECT_EQ(out.voices[1].clip, "GamePlayMusic");
  EXPECT_TRUE(out.voices[1].loop);
  EXPECT_FLOAT_EQ(out.master, 0.5f);

  music->mute = true;  // the outcome mutes, the loop goes quiet
  player.update(w.rt());
  // Muting keeps the voice at volume 0, while Stop below ends it.
  EXPECT_FLOAT_EQ(out.voices[1].volume, 0.0f);
  music->Stop();
  player.update(w.rt());
  EXPECT_FALSE(out.voices[1].playing);

  // While the listener is paused, new one-shots are dropped rather than saved up.
  AudioListener::setPause(true);
  fx->PlayOneShot({"stunt_whoosh", 0.7f});
  player.update(w.rt());
  EXPECT_EQ(out.pauses, 1);
  EXPECT_EQ(out.voices.size(), 2u);
  // The pause is static state and would silence the tests that run after this one.
  AudioListener::setPause(false);
}

TEST(SoundPlayer, PassesTheRideOnAndSilencesItWhilePaused) {
  test::TestWorld w;
  w.load("s", [](Runtime&) {});
  FakeOutput out;
  SoundPlayer player(out);
  RideAudio::set(rolling(7.0f));
  player.update(w.rt());
  EXPECT_FLOAT_EQ(out.ride.rollSpeed, 7.0f);
  AudioListener::setPause(true);
  player.update(w.rt());
  // RideAudio still holds 7 m/s at this point; it is the player that sends a silent ride during
  // the pause.
  EXPECT_FLOAT_EQ(out.ride.rollSpeed, 0.0f);
  AudioListener::setPause(false);
  RideAudio::clear();
}

}  // namespace
}  // namespace crank::app
