/*
 * Covers what the ride's manager does at the start of a ride, on a nitro boost and when the sound
 * switches change, and then the black fade image by itself. The manager tests run on a full track
 * ride from the shared fixture, while the fade test builds a bare canvas and drives its clock by
 * hand.
 */
#include "platform/audio/Audio.h"
#include "platform/render/MeshRenderer.h"
#include "riding/TrackFixture.h"
#include "riding/fadeInOut.h"
#include "ui/CountDown.h"

namespace crank {
namespace {

class Manager : public test::TrackFixture {
 protected:
  GamePlayManager& manager() { return *riding.manager; }
};

TEST_F(Manager, StartDressesTheSkyFindsTheCrankCountsDownAndTakesTheChosenBike) {
  // The environment has to be chosen before startRide, because the sky is dressed during the
  // start; 3 gives the "Night" material.
  gm().current_env = 3;
  startRide();
  const Skybox* sky = world.rt().FindObjectOfType<Skybox>(true);
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->material, "Night");
  EXPECT_EQ(manager().PlayerBike(), &bike());
  EXPECT_EQ(manager().bikePedal.get(), &pedals().gameObject());
  world.seconds(0.15);
  EXPECT_EQ(riding.countdown->countdownText->text, "3");
  EXPECT_FALSE(riding.touchCanvas->GetComponent<CanvasGroup>()->interactable);
  world.seconds(4.0);
  EXPECT_TRUE(riding.touchCanvas->GetComponent<CanvasGroup>()->interactable) << "handed over 4.1 s after the start";
}

TEST_F(Manager, EachBoostAddsItsSpeedAlongTheHeading) {
  startRide();
  // A yaw of 90 degrees turns forward from +z to +x, so a push of 10 shows up as (10, 0, 0).
  bike().transform().setRotation(math::fromEuler({0.0f, 90.0f, 0.0f}));
  Rigidbody& body = *bike().GetComponent<Rigidbody>();
  body.setVelocity(Vec3(0.0f));
  manager().forward_nitro_push = 10.0f;
  manager().NitroPower();
  EXPECT_NEAR(glm::distance(body.velocity(), Vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
  manager().NitroPower();
  EXPECT_NEAR(glm::distance(body.velocity(), Vec3(20.0f, 0.0f, 0.0f)), 0.0f, 1e-3f) << "a second boost in the same step";
}

TEST_F(Manager, SoundCheckDropsTheMenuSoundAndAppliesTheSwitches) {
  startRide();
  world.rt().CreateObject("MainMenu-SFX");
  struct Case {
    bool music, sound, paused, loopsOn;
  };
  // The listener is paused just when both switches are off. The loops object is hidden just for
  // music off with sound on; with both off it stays shown, and the pause silences it.
  for (Case c : {Case{true, true, false, true}, Case{false, false, true, true}, Case{true, false, false, true},
                 Case{false, true, false, false}}) {
    gm().Music = c.music;
    gm().Sound = c.sound;
    // Starting from the opposite state means that CheckSound has to write the pause flag itself
    // for the check to pass.
    AudioListener::setPause(!c.paused);
    manager().CheckSound();
    EXPECT_EQ(AudioListener::pause(), c.paused) << c.music << c.sound;
    EXPECT_EQ(shown(ui.music), c.loopsOn) << c.music << c.sound;
  }
  world.frames(1);
  EXPECT_EQ(world.rt().Find("MainMenu-SFX"), nullptr);
  manager().ChangeControl();
  manager().ChangeControl();
  EXPECT_FALSE(gm().ControlSteer) << "two toggles leave it as it was";
}

TEST(fadeInOut, OpensFromBlackAndEachFadeReplacesTheLastOne) {
  test::TestWorld world{50.0f};
  Image* black = nullptr;
  fadeInOut* fade = nullptr;
  world.load("s", [&](Runtime& rt) {
    GameObject& canvas = rt.CreateObject("FadingCanvas");
    black = &rt.CreateObject("BlackFade", &canvas.transform()).AddComponent<Image>();
    // A start value other than 1 proves that the component makes the image opaque itself.
    black->color.a = 0.3f;
    fade = &canvas.AddComponent<fadeInOut>();
    fade->blackFade = black;
  });
  world.frames(1);
  EXPECT_GT(black->color.a, 0.95f) << "opaque at start";
  world.seconds(0.65);
  EXPECT_NEAR(black->color.a, 0.5f, 0.05f);
  // A fade takes about 1.3 s whatever distance is left: halfway through, 0.5 has risen to 0.75. At
  // a fixed speed it would already be at 1.
  fade->fadeIn();  // from where it is back to 1
  world.seconds(0.65);
  EXPECT_NEAR(black->color.a, 0.75f, 0.05f);
  world.seconds(0.7);
  EXPECT_FLOAT_EQ(black->color.a, 1.0f);
  Time::setTimeScale(0.0f);
  fade->fadeOutForDelay();
  world.seconds(1.0);
  EXPECT_FLOAT_EQ(black->color.a, 1.0f) << "scaled time stands still";
  fade->fadeInScenes();
  world.seconds(1.4);
  EXPECT_FLOAT_EQ(black->color.a, 0.1f) << "real time runs on";
  // The time scale is static, so leaving it at 0 would freeze the worlds of later tests.
  Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace crank
