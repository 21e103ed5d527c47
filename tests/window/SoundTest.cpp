#include <gtest/gtest.h>

#include <cmath>

#include "app/window/SoundPlayer.h"
#include "app/window/SoundSynth.h"
#include "platform/audio/Audio.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

TEST(SoundSynth, PicksTheKindFromTheClipName) {
  struct Case {
    const char* name;
    SoundKind kind;
  };
  for (Case c : {Case{"countdown_3", SoundKind::Beep}, Case{"Beep", SoundKind::Beep}, Case{"countDownGO", SoundKind::Go},
                 Case{"stunt_whoosh", SoundKind::Whoosh}, Case{"BackFlip", SoundKind::Whoosh},
                 Case{"LevelComplete", SoundKind::Jingle}, Case{"coins", SoundKind::Jingle},
                 Case{"crash", SoundKind::Fail}, Case{"button_click", SoundKind::Click},
                 Case{"GamePlayMusic", SoundKind::Music}, Case{"track2", SoundKind::Music},
                 Case{"bike_engine", SoundKind::Rolling}, Case{"mystery", SoundKind::Tone},
                 Case{"logo", SoundKind::Tone}}) {
    EXPECT_EQ(SoundSynth::kindOf(c.name), c.kind) << c.name;
  }
}

TEST(SoundSynth, RendersAudibleRepeatableStereo) {
  for (const char* name : {"countdown_3", "stunt_whoosh", "GamePlayMusic", "crash", "mystery"}) {
    const auto a = SoundSynth::render(name, 22050);
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a.size() % 2, 0u);
    int peak = 0;
    for (int16_t s : a) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << name;
    EXPECT_LT(peak, 32767) << name;  // headroom, never clipped
    EXPECT_EQ(a, SoundSynth::render(name, 22050)) << name;
  }
  // Two music tracks differ.
  EXPECT_NE(SoundSynth::render("music1", 8000), SoundSynth::render("music2", 8000));
}

struct FakeOutput : SoundBackend {
  struct Voice {
    std::string clip;
    float volume;
    bool loop, playing = true;
  };
  std::vector<Voice> voices;
  float master = -1;
  int pauses = 0;
  int play(const std::string& clip, float volume, bool loop) override {
    voices.push_back({clip, volume, loop});
    return static_cast<int>(voices.size()) - 1;
  }
  void setVolume(int v, float volume) override { voices[static_cast<size_t>(v)].volume = volume; }
  void stop(int v) override { voices[static_cast<size_t>(v)].playing = false; }
  void setMasterVolume(float v) override { master = v; }
  void setPaused(bool p) override { pauses += p ? 1 : 0; }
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
    fx->playOnAwake = false;
  });
  FakeOutput out;
  SoundPlayer player(out);
  AudioListener::setVolume(0.5f);
  fx->PlayOneShot({"countdown_3", 0.2f}, 0.5f);
  w.frames(1);
  player.update(w.rt());
  player.update(w.rt());
  ASSERT_EQ(out.voices.size(), 2u);
  EXPECT_EQ(out.voices[0].clip, "countdown_3");
  EXPECT_FALSE(out.voices[0].loop);
  EXPECT_FLOAT_EQ(out.voices[0].volume, 0.5f);
  EXPECT_EQ(out.voices[1].clip, "GamePlayMusic");
  EXPECT_TRUE(out.voices[1].loop);
  EXPECT_FLOAT_EQ(out.master, 0.5f);

  music->mute = true;  // the outcome mutes, the loop goes quiet
  player.update(w.rt());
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
  AudioListener::setPause(false);
}

}  // namespace
}  // namespace crank::app
