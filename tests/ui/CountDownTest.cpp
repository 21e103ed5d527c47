/*
 * Runs the start countdown at 50 frames a second and checks its texts, colours, sounds and the
 * moment the controls unlock, once with music and once without.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/widgets/Widgets.h"
#include "support/TestWorld.h"
#include "ui/CountDown.h"

namespace crank {
namespace {

struct CountDownFixture : ::testing::Test {
  test::TestWorld world{50.0f};
  CountDown* cd = nullptr;
  Text* text = nullptr;
  CanvasGroup* controls = nullptr;
  const Color orange{1, 0.5f, 0, 1};

  void SetUp() override {
    world.load("s", [&](Runtime& rt) {
      auto& obj = rt.CreateObject("countdown");
      obj.AddComponent<AudioSource>().playOnAwake = false;
      cd = &obj.AddComponent<CountDown>();
      text = &rt.CreateObject("number").AddComponent<Text>();
      auto& canvas = rt.CreateObject("controls");
      controls = &canvas.AddComponent<CanvasGroup>();
      // Locked and invisible at first, so the countdown alone can have released the controls.
      controls->interactable = false;
      controls->alpha = 0.0f;
      cd->countdownText = text;
      cd->controlsCanvas = &canvas;
      cd->Colors = {Color::red(), orange, Color::yellow(), Color::green()};
      cd->Clips = {{"beep3", 0.2f}, {"beep2", 0.2f}, {"beep1", 0.2f}, {"go", 0.4f}};
    });
    world.frames(1);
  }
};

TEST_F(CountDownFixture, ShowsEachStepInItsColourAndHandsOverTheControlsAfter4Point1Seconds) {
  cd->StartWork();
  std::vector<std::pair<std::string, Color>> seen;
  // Runs 250 frames, 5 s, and records a text only when it differs from the last one, so each step
  // appears once with the colour it had on its first frame.
  for (int frame = 0; frame < 50 * 5; ++frame) {
    world.frames(1);
    if (text->gameObject().activeSelf() && !text->text.empty() &&
        (seen.empty() || seen.back().first != text->text))
      seen.emplace_back(text->text, text->color);
    // Counting starts at 0, so 201 frames have run here, 4.02 s, just short of the hand-over.
    if (frame == 50 * 4) {
      EXPECT_FALSE(controls->interactable) << "still locked at 4.0 s";
    }
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(std::string("3"), Color::red()));
  EXPECT_EQ(seen[1], std::make_pair(std::string("2"), orange));
  EXPECT_EQ(seen[2], std::make_pair(std::string("1"), Color::yellow()));
  EXPECT_EQ(seen[3], std::make_pair(std::string("GO"), Color::green()));
  EXPECT_TRUE(controls->interactable);
  EXPECT_FLOAT_EQ(controls->alpha, 1.0f);
  EXPECT_FALSE(text->gameObject().activeSelf());
  EXPECT_EQ(AudioLog::count("beep3") + AudioLog::count("go"), 2);
}

TEST_F(CountDownFixture, WithMusicOffItRunsSilentlyOnTheSameClock) {
  GameManager::Instance().Music = false;
  cd->StartWork();
  // 207 frames, just past 4.1 s: the controls unlock as they do with sound.
  world.seconds(4.14);
  EXPECT_TRUE(controls->interactable);
  EXPECT_TRUE(AudioLog::events().empty());
  // The manager is reached through a static accessor, so the flag is put back for whoever uses it
  // next.
  GameManager::Instance().Music = true;
}

}  // namespace
}  // namespace crank
