/*
 * Tests the stunt view: a camera rig that circles the bike while the main camera is off, and the
 * switcher that starts it at a ramp exit and ends it on a real-time clock. StuntCamera is first
 * driven by direct calls. TriggerManager is then tested on a real bike that is placed inside
 * trigger boxes, so entry events come from the physics step. The time scale is shared by the
 * switcher, TrackSlowMotion and the pause, and the tests check whose value remains.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "riding/RidingFixture.h"
#include "riding/StuntCamera.h"
#include "riding/TriggerManager.h"

namespace crank {
namespace {

// Stands in for the track component, which slows the game to 0.7 at the same volumes.
struct TrackSlowMotion : Component {
  void OnTriggerEnter(GameObject& other) override {
    if (other.compareTag("triggerExit")) Time::setTimeScale(0.7f);
  }
};

// Non-owning pointers to objects that live in the Runtime.
struct Rig {
  GameObject* object = nullptr;
  Animator* animator = nullptr;
  Camera* mainCam = nullptr;
};

Rig addRig(Runtime& rt) {
  Rig r;
  auto& cam = rt.CreateObject("Main Camera");
  cam.setTag("MainCamera");
  r.mainCam = &cam.AddComponent<Camera>();
  // Away from the origin and the bike, so that a rig parked at the main camera can be told from
  // one that never moved.
  cam.transform().setPosition(Vec3(3.0f, 4.0f, -6.0f));
  r.object = &rt.CreateObject("stunt_rig");
  r.animator = &r.object->AddComponent<Animator>();
  return r;
}

TEST(StuntCamera, OrbitsTheTargetLeftOrRightWithEqualChanceUntilReset) {
  test::TestWorld world;
  Rig rig;
  StuntCamera* sc = nullptr;
  GameObject* bike = nullptr;
  world.load("s", [&](Runtime& rt) {
    rig = addRig(rt);
    sc = &rig.object->AddComponent<StuntCamera>();
    sc->mainCam = rig.mainCam;
    bike = &rt.CreateObject("bike");
  });
  world.frames(1);

  sc->ManagerStunt(nullptr);  // no target: nothing happens
  EXPECT_TRUE(rig.mainCam->enabled());

  // With equal chances each side expects 200 of 400 with a standard deviation of 10, so a bound of
  // 150 lies five deviations out and a fair draw practically never fails.
  int left = 0, right = 0;
  for (int i = 0; i < 400; ++i) {
    sc->ManagerStunt(&bike->transform());
    (rig.animator->currentState == "RotateLeft" ? left : right) += 1;
    EXPECT_TRUE(rig.animator->currentState == "RotateLeft" || rig.animator->currentState == "RotateRight");
  }
  EXPECT_GT(left, 150);
  EXPECT_GT(right, 150);
  EXPECT_FALSE(rig.mainCam->enabled());

  bike->transform().setPosition(Vec3(1.0f, 2.0f, 30.0f));
  // The rig takes the target's position during a frame, not at the moment the target moves.
  world.frames(1);
  EXPECT_EQ(rig.object->transform().position(), Vec3(1.0f, 2.0f, 30.0f));

  sc->ResetStunt();
  EXPECT_TRUE(rig.mainCam->enabled());
  EXPECT_FALSE(rig.object->activeSelf());
}

// The bike rides into stunt-ramp exits on the test track; the switcher and a stand-in for the
// track's own slow motion both react, in either component order.
struct SwitcherRide : test::TrackRide {
  Rig rig;
  TriggerManager* switcher = nullptr;
  GameObject* exits[2] = {nullptr, nullptr};

  // TrackRide has already loaded the track, so the rig, components and exits join a running world.
  // The flag decides which of the two components is added first, and so lets the tests cover both
  // orders.
  explicit SwitcherRide(bool trackFirst) {
    Runtime& rt = world.rt();
    rig = addRig(rt);
    if (trackFirst) bike.root->AddComponent<TrackSlowMotion>();
    switcher = &bike.root->AddComponent<TriggerManager>();
    switcher->stuntCamera = rig.animator;
    if (!trackFirst) bike.root->AddComponent<TrackSlowMotion>();
    for (int i = 0; i < 2; ++i) {
      exits[i] = &rt.CreateObject("ramp_exit");
      exits[i]->setTag("triggerExit");
      // The exits stand at z 20 and 40 and are 2 deep, so the bike cannot touch both at once.
      exits[i]->transform().setPosition(Vec3(0.0f, 1.0f, 20.0f + 20.0f * i));
      auto& box = exits[i]->AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = Vec3(4.0f, 3.0f, 2.0f);
    }
    // Lets the new components start before the first volume is entered.
    world.frames(2);
  }
  // Four frames at 60 a second are 0.067 s real, or 0.027 s of game time at scale 0.4, which is
  // longer than a 0.02 s physics step.
  void enter(int i) {
    bike.root->transform().setPosition(exits[i]->transform().position() - Vec3(0.0f, 1.0f, 0.0f));
    // Real frames until the physics step has seen the overlap, whatever the time scale.
    for (int f = 0; f < 4; ++f) world.frames(1);
  }
};

TEST(TriggerManager, StuntViewSlowsToPointFourThenRestoresEverythingAfter45RealSeconds) {
  for (bool trackFirst : {true, false}) {
    SwitcherRide ride(trackFirst);
    EXPECT_FALSE(ride.rig.object->activeSelf());  // hidden from the start
    ride.enter(0);
    // TrackSlowMotion writes 0.7 on the same event, yet 0.4 has to win in both component orders.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f) << "track first " << trackFirst;
    EXPECT_TRUE(ride.switcher->viewRunning());
    EXPECT_FALSE(ride.rig.mainCam->enabled());
    EXPECT_TRUE(ride.rig.object->activeSelf());
    const std::string& state = ride.rig.animator->currentState;
    EXPECT_TRUE(state == "RotateLeft" || state == "RotateRight");
    EXPECT_EQ(ride.rig.object->transform().position(), ride.position());

    // enter() has used about 0.07 s, so this checks at about 4.27 s and the next wait ends at
    // about 4.57 s, on either side of the 4.5 s limit.
    ride.world.seconds(4.2);
    EXPECT_TRUE(ride.switcher->viewRunning());
    ride.world.seconds(0.3);
    EXPECT_FALSE(ride.switcher->viewRunning());
    // Back to full speed, not to the 0.7 that TrackSlowMotion wrote.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ride.rig.mainCam->enabled());
    EXPECT_FALSE(ride.rig.object->activeSelf());
    EXPECT_EQ(ride.rig.object->transform().position(), ride.rig.mainCam->transform().position());
  }
}

TEST(TriggerManager, ASecondExitWithinHalfASecondIsIgnored) {
  SwitcherRide ride(false);
  ride.enter(0);
  ride.world.seconds(0.2);
  ride.enter(1);  // about 0.27 s after the first
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);  // only the track reacted
  EXPECT_TRUE(ride.switcher->viewBlocked());
  // Brings the time since the first exit to about 0.63 s, past the half second of blocking.
  ride.world.seconds(0.3);
  EXPECT_FALSE(ride.switcher->viewBlocked());
  // The bike now stands in the other exit, so moving it back makes a fresh entry.
  ride.enter(0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
}

TEST(TriggerManager, AGameFrozenDuringTheViewStaysFrozen) {
  SwitcherRide ride(false);
  ride.enter(0);
  ride.world.seconds(1.0);
  Time::setTimeScale(0.0f);  // the pause menu or a result panel
  // About 5 s since the view began. Game time stands still here, so only a real-time clock can end
  // the view.
  ride.world.seconds(4.0);
  EXPECT_FALSE(ride.switcher->viewRunning());
  EXPECT_TRUE(ride.rig.mainCam->enabled());
  // Ending the view restores the cameras but must not overwrite a scale of zero, or the paused
  // game would start moving again.
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace crank
