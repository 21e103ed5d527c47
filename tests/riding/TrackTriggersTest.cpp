/*
 * Hands tagged volumes to the track component of one bike and checks the effects on the revive
 * count, respawn pose, rider, pedalling power, camera, controls and fade. The handlers are called
 * directly, so immediate effects are checked straight after the call and delayed ones after the
 * clock has been moved on. State carries over from one call to the next within a test, so the
 * order of the calls and the waits between them are part of each case.
 */
#include "platform/audio/Audio.h"
#include "platform/engine/Random.h"
#include "riding/TrackFixture.h"
#include "riding/fadeInOut.h"

namespace crank {
namespace {

// Each test begins with a fresh ride on the default level, one frame old. The helpers move the
// bike off its respawn pose and read the notices, which are found by child index or object name.
class TrackTriggers : public test::TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    startRide();
  }
  // Puts the bike somewhere else, moving, as if it had ridden on.
  void rideAway(const Vec3& to = {2.0f, 1.0f, 60.0f}) {
    // Position and velocity are both changed, so that a revive has to reset both to pass.
    bike().transform().setPosition(to);
    bike().GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 8.0f});
  }
  // The revive notice's second line and the gate note.
  std::string reviveHint() { return riding.fadingCanvas->transform().child(2).gameObject().GetComponent<Text>()->text; }
  GameObject& gateNote() { return world.rt().Find("NoteCanvas")->transform().find("GateNote")->gameObject(); }
  // Adds up the plays of the five numbered cheers, so the result doesn't depend on which one was
  // picked.
  int stuntSounds() {
    int n = 0;
    for (int i = 1; i <= 5; ++i) n += AudioLog::count("stunt_cheer_" + std::to_string(i));
    return n;
  }
};

// An entry while the zone is disarmed leaves the count alone. The times are measured from the
// first failure: 1.0 s is too early, 1.0 + 1.5 = 2.5 s is late enough.
TEST_F(TrackTriggers, FailZonesCloserThanTheRearmDelayCountOnce) {
  enter("GameFail");
  EXPECT_EQ(gm().ReviveCount, 1);
  world.seconds(1.0);
  enter("GameFail");
  EXPECT_EQ(gm().ReviveCount, 1) << "1 s after the first: still disarmed";
  world.seconds(1.5);
  enter("GameFail");
  EXPECT_EQ(gm().ReviveCount, 2) << "2.5 s after the first: armed again";
}

// Counts 1 and 2 put the bike back at rest at the respawn pose and show a notice; count 3 loses
// the level and leaves the bike where it is.
TEST_F(TrackTriggers, TwoFailuresReviveAtTheRespawnPoseTheThirdEndsTheAttempt) {
  const Vec3 start = track().respawnPos;
  EXPECT_EQ(start, Vec3(0.0f, 0.5f, 0.0f)) << "the level's start point";
  for (int n = 1; n <= 2; ++n) {
    rideAway();
    enter("GameFail");
    EXPECT_EQ(gm().ReviveCount, n);
    EXPECT_EQ(bike().transform().position(), start);
    EXPECT_EQ(bike().GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
    EXPECT_TRUE(world.log().contains("Revive is " + std::to_string(n)));
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(reviveHint(), "Back at the start") << "no checkpoint passed yet";
    world.seconds(1.05);
    EXPECT_FALSE(riding.fadingCanvas->activeSelf()) << "the notice shows for one second";
    // Together with the 1.05 s above this makes 2.05 s, by which time fail zones are armed again;
    // a shorter wait would lose the next entry.
    world.seconds(1.0);
  }
  // Away from the start again, so that an unchanged position below proves there was no revive.
  rideAway();
  enter("GameFail");
  EXPECT_EQ(gm().ReviveCount, 3);
  EXPECT_EQ(gm().GameStatus, "Loose");
  EXPECT_EQ(bike().transform().position(), Vec3(2.0f, 1.0f, 60.0f)) << "no revive on the third";
  EXPECT_FALSE(world.log().contains("Revive is 3"));
  world.seconds(1.0);
  EXPECT_TRUE(shown(ui.failed));
  EXPECT_EQ(world.log().count("Game loose being called multiple times !"), 0)
      << "the per-frame budget check does not repeat a refused loss";
}

// Unlike fail zones, hazards have no rearm delay: three hits with no time passing between them
// count as three. Volume entries and solid touches share the one count.
TEST_F(TrackTriggers, HazardsCountEveryHitAndLoseAtTheThird) {
  GameObject& hazard = volume("hitProps");
  enter(hazard);
  EXPECT_EQ(gm().ReviveCount, 1);
  EXPECT_TRUE(noticeShown()) << "count 1 revives";
  rideAway();
  Collision touch;
  touch.gameObject = &hazard;
  track().OnCollisionEnter(touch);  // no grace period, and a touch counts like an entry
  EXPECT_EQ(gm().ReviveCount, 2);
  EXPECT_EQ(bike().transform().position(), track().respawnPos);
  EXPECT_EQ(gm().GameStatus, "");
  enter(hazard);
  EXPECT_EQ(gm().ReviveCount, 3);
  EXPECT_EQ(gm().GameStatus, "Loose") << "a hit at count 2 ends the attempt";
}

TEST_F(TrackTriggers, CheckpointGivesTheRespawnPoseOfItsSecondChildAndRetires) {
  Runtime& rt = world.rt();
  // The order of creation matters: Volume becomes child 0 and RespawnPoint child 1, and the
  // respawn pose is read from the second child.
  GameObject& holder = rt.CreateObject("CheckPoint_1");
  holder.transform().setPosition({0.0f, 0.0f, 40.0f});
  GameObject& v = rt.CreateObject("Volume", &holder.transform());
  v.setTag("CheckPoint");
  auto& chime = v.AddComponent<AudioSource>();
  chime.clip = {"checkpoint", 1.0f};
  // Silent until triggered, so that isPlaying() below shows that the entry started the chime.
  chime.playOnAwake = false;
  GameObject& marker = rt.CreateObject("RespawnPoint", &holder.transform());
  marker.transform().setLocalPosition({1.0f, 0.5f, 3.0f});
  marker.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});

  enter(v);
  EXPECT_TRUE(gateNote().activeSelf());
  EXPECT_EQ(gateNote().GetComponent<Text>()->text, "Checkpoint");
  // The marker's pose is taken in world space: the holder's z of 40 plus the local 3 gives 43.
  EXPECT_EQ(track().respawnPos, Vec3(1.0f, 0.5f, 43.0f));
  EXPECT_LT(math::angleBetween(track().respawnRot, math::fromEuler({0, 90, 0})), 0.01f);
  EXPECT_TRUE(chime.isPlaying());
  world.seconds(0.9);
  EXPECT_TRUE(holder.activeSelf());
  world.seconds(0.2);
  EXPECT_FALSE(holder.activeSelf()) << "retired 1 s after it was passed";

  rideAway();
  // The pose was stored on the component, so it still serves after the holder with its marker has
  // been switched off.
  enter("GameFail");
  EXPECT_EQ(bike().transform().position(), Vec3(1.0f, 0.5f, 43.0f));
  EXPECT_EQ(reviveHint(), "Back at your last checkpoint");
}

// One exit starts slow motion, lowers the pedalling power and draws pose 1 ("upper", IK off) or
// pose 2 ("sideBike", foot-only off). Since the draw is random, the expectations are written in
// terms of the drawn number.
TEST_F(TrackTriggers, StuntRampExitDrawsOnePoseUntilTheFollowingAnimExit) {
  model().LegsPower = 1000.0f;
  enter("triggerExit");
  EXPECT_FLOAT_EQ(Time::timeScale(), bikeCollisionCheck::kSlowMotion);
  EXPECT_TRUE(pedals().stuntIsOn);
  EXPECT_FLOAT_EQ(model().LegsPower, 800.0f);
  const int first = track().temp_Anim;
  ASSERT_TRUE(first == 1 || first == 2);
  EXPECT_TRUE(world.log().contains("temp " + std::to_string(first)));
  EXPECT_EQ(riderAnimator().GetBool("upper"), first == 1);
  EXPECT_EQ(riderAnimator().GetBool("sideBike"), first == 2);
  EXPECT_EQ(rig().useIk, first != 1);
  EXPECT_EQ(rig().useFootOnly, first != 2);
  // world.seconds() counts unscaled time while the sound waits in game time, so the wait is
  // divided by the time scale. The checks fall 0.05 s before and 0.05 s after that moment.
  const double half = 0.5 / bikeCollisionCheck::kSlowMotion;  // 0.5 s of game time in slow motion
  world.seconds(half - 0.05);
  EXPECT_EQ(stuntSounds(), 0);
  world.seconds(0.1);
  EXPECT_EQ(stuntSounds(), 1) << "the stunt sound follows 0.5 s later";

  // A second exit while the pose holds: a new draw, but no pose change and no sound.
  world.log().clear();
  enter("triggerExit");
  const int second = track().temp_Anim;
  EXPECT_EQ(riderAnimator().GetBool("upper"), first == 1);
  EXPECT_EQ(riderAnimator().GetBool("sideBike"), first == 2);
  EXPECT_FALSE(world.log().contains("temp "));
  world.seconds(1.0);
  EXPECT_EQ(stuntSounds(), 1);

  enter("AnimExit");
  EXPECT_FALSE(track().valueAssign);
  EXPECT_FALSE(riderAnimator().GetBool(second == 1 ? "upper" : "sideBike")) << "the newly drawn pose is cleared";
  EXPECT_TRUE(rig().useIk);
  EXPECT_TRUE(rig().useFootOnly);
  EXPECT_FALSE(pedals().stuntIsOn);

  // Indexed by the pose number, so slot 0 stays unused.
  int drawn[3] = {0, 0, 0};
  for (int i = 0; i < 200; ++i) {
    // No AnimExit comes between these exits: a new number is drawn even while a pose is held.
    enter("triggerExit");
    ASSERT_TRUE(track().temp_Anim == 1 || track().temp_Anim == 2) << "the back-flip outcome is never drawn";
    ++drawn[track().temp_Anim];
  }
  // An even draw gives about 100 of each in 200, with a standard deviation near 7, so a bound of
  // 60 leaves ample room for chance.
  EXPECT_GT(drawn[1], 60);
  EXPECT_GT(drawn[2], 60);
}

// The rider is set up by hand as if in a stunt, but nothing was drawn, so temp_Anim is 0. The rig,
// the pedals and the power are reset all the same, while "upper" stays as it was.
TEST_F(TrackTriggers, AnimExitWithoutAPoseResetsTheRiderButNoAnimatorBool) {
  riderAnimator().SetBool("upper", true);
  rig().useIk = false;
  rig().useFootOnly = false;
  pedals().stuntIsOn = true;
  model().LegsPower = 1000.0f;
  enter("AnimExit");
  EXPECT_TRUE(riderAnimator().GetBool("upper")) << "temp_Anim 0 touches no pose bool";
  EXPECT_TRUE(rig().useIk);
  EXPECT_TRUE(rig().useFootOnly);
  EXPECT_FALSE(pedals().stuntIsOn);
  EXPECT_FLOAT_EQ(model().LegsPower, 800.0f);
}

TEST_F(TrackTriggers, RampsSpeedZonesAndSlopesSetPedallingPowerAndTheSlopeView) {
  struct Step {
    const char* tag;
    float legsPower;
    Vec3 slopeWanted;  // distance, height, angle
  };
  // The steps build on each other. SlopeEnter keeps the 1000 left by the ramp before it, and the
  // triggerEnter after DownSlopeEnter raises the power but keeps the slope view; reordering the
  // rows changes the expected values.
  const Step steps[] = {
      {"triggerEnter", 1000, {0, 0, 0}},        {"speedExit", 800, {0, 0, 0}},
      {"triggerEnter", 1000, {0, 0, 0}},        {"SlopeEnter", 1000, {2.5f, 0.1f, -20}},
      {"SlopeExit", 800, {0, 0, 0}},            {"DownSlopeEnter", 800, {2.5f, 0.4f, 25}},
      {"triggerEnter", 1000, {2.5f, 0.4f, 25}}, {"SlopeExit", 800, {0, 0, 0}},
  };
  for (const Step& s : steps) {
    enter(s.tag);
    EXPECT_FLOAT_EQ(model().LegsPower, s.legsPower) << s.tag;
    EXPECT_EQ(Vec3(riding.camera->tempDis, riding.camera->tempHeight, riding.camera->tempAngle), s.slopeWanted) << s.tag;
  }
}

TEST_F(TrackTriggers, FinishPointHidesTheControlsReportsTheObjectiveAndPlaysTheCutScene) {
  world.seconds(1.5);  // the fading canvas has opened the scene from black by now
  enter("FinishPoint");
  GameObject& particles = *world.rt().FindWithTag("Particles");
  EXPECT_TRUE(particles.transform().child(0).gameObject().activeSelf());
  auto* hud = riding.hud->GetComponent<CanvasGroup>();
  EXPECT_EQ(hud->alpha, 0.0f);
  EXPECT_FALSE(hud->interactable);
  EXPECT_EQ(riding.touchCanvas->GetComponent<CanvasGroup>()->alpha, 0.0f);
  EXPECT_EQ(gm().Objectives, 0) << "the stand-in level's one objective is done";
  auto* fade = riding.fadingCanvas->GetComponent<fadeInOut>();
  EXPECT_TRUE(riding.fadingCanvas->activeSelf());
  EXPECT_FLOAT_EQ(fade->targetAlpha(), 1.0f);
  EXPECT_EQ(world.rt().Find("FinishCutScene"), nullptr);
  // The cut scene is due at 0.4 s and the fade out at 0.4 + 0.15 = 0.55 s. The checks at 0.42 s
  // and 0.62 s each fall just after one of them.
  world.seconds(0.42);
  EXPECT_NE(world.rt().Find("FinishCutScene"), nullptr) << "shown 0.4 s after the finish";
  EXPECT_FLOAT_EQ(fade->targetAlpha(), 1.0f);
  world.seconds(0.2);
  EXPECT_FLOAT_EQ(fade->targetAlpha(), 0.0f) << "and faded out 0.15 s later";
}

// With 2 objectives left the gate takes the count to 1, not 0, so none of the finish effects may
// start: controls stay usable, the fade target stays 0 and a note appears instead.
TEST_F(TrackTriggers, AGateWithObjectivesAfterItKeepsTheControls) {
  world.seconds(1.5);  // the fading canvas has opened the scene from black by now
  gm().Objectives = 2;  // as if the level had another gate after this one
  enter("FinishPoint");
  EXPECT_EQ(gm().Objectives, 1);
  EXPECT_FLOAT_EQ(riding.fadingCanvas->GetComponent<fadeInOut>()->targetAlpha(), 0.0f)
      << "a gate on the way flashes the scene, it does not dim the screen";
  auto* hud = riding.hud->GetComponent<CanvasGroup>();
  EXPECT_EQ(hud->alpha, 1.0f);
  EXPECT_TRUE(hud->interactable);
  EXPECT_EQ(riding.touchCanvas->GetComponent<CanvasGroup>()->alpha, 1.0f);
  // No finish banner and no celebration: a short note that clears itself.
  world.seconds(0.5);
  EXPECT_EQ(world.rt().Find("FinishCutScene"), nullptr);
  EXPECT_FALSE(world.rt().FindWithTag("Particles")->transform().child(0).gameObject().activeSelf());
  EXPECT_TRUE(gateNote().activeSelf());
  // rfind() with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the text open.
  EXPECT_EQ(gateNote().GetComponent<Text>()->text.rfind("Gate ", 0), 0u) << gateNote().GetComponent<Text>()->text;
  // The note is still up 0.5 s after the gate and gone by 2.5 s.
  world.seconds(2.0);
  EXPECT_FALSE(gateNote().activeSelf());
}

}  // namespace
}  // namespace crank
