#include <gtest/gtest.h>

#include "camera/BikeCamera.h"
#include "camera/StuntCamera.h"
#include "camera/StuntRigOrbit.h"
#include "core/GameManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "riding/RidingFixture.h"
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
// track's own slow motion both react, in either component order. The rig is the scene's: an
// animator, the stunt camera, its orbit and a camera of its own as a child.
struct SwitcherRide : test::TrackRide {
  Rig rig;
  TriggerManager* switcher = nullptr;
  GameObject* exits[3] = {nullptr, nullptr, nullptr};

  explicit SwitcherRide(bool trackFirst) {
    Runtime& rt = world.rt();
    rig = addRig(rt);
    rig.object->AddComponent<StuntCamera>().mainCam = rig.mainCam;
    rig.object->AddComponent<StuntRigOrbit>();
    GameObject& lens = rt.CreateObject("StuntCamera", &rig.object->transform());
    lens.AddComponent<Camera>().depth = 1;
    if (trackFirst) bike.root->AddComponent<TrackSlowMotion>();
    switcher = &bike.root->AddComponent<TriggerManager>();
    switcher->stuntCamera = rig.animator;
    if (!trackFirst) bike.root->AddComponent<TrackSlowMotion>();
    // Two exits at the end of a ramp on the ground, one high in the air over the track.
    const Vec3 at[3] = {{0.0f, 1.0f, 20.0f}, {0.0f, 1.0f, 40.0f}, {0.0f, 14.0f, 60.0f}};
    for (int i = 0; i < 3; ++i) {
      exits[i] = &rt.CreateObject("ramp_exit");
      exits[i]->setTag("triggerExit");
      exits[i]->transform().setPosition(at[i]);
      auto& box = exits[i]->AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = Vec3(4.0f, 3.0f, 2.0f);
    }
    world.frames(2);
  }
  void enter(int i) {
    bike.root->transform().setPosition(exits[i]->transform().position() - Vec3(0.0f, 1.0f, 0.0f));
    // Real frames until the physics step has seen the overlap, whatever the time scale.
    for (int f = 0; f < 4; ++f) world.frames(1);
  }
  // Thrown through the high exit at 10 m/s: some 1.6 s of flight down to the track.
  void flyThroughTheHighExit() {
    body().setVelocity(Vec3(0.0f, 0.0f, 10.0f));
    enter(2);
  }
};

TEST(TriggerManager, StuntViewSlowsToPointFourThenRestoresTheTimeScaleAfter45RealSeconds) {
  for (bool trackFirst : {true, false}) {
    SwitcherRide ride(trackFirst);
    EXPECT_FALSE(ride.rig.object->activeSelf());  // hidden from the start
    ride.enter(0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f) << "track first " << trackFirst;
    // Rolled over the exit without a flight: the follow camera stays.
    EXPECT_FALSE(ride.switcher->viewRunning());
    EXPECT_TRUE(ride.rig.mainCam->enabled());
    EXPECT_FALSE(ride.rig.object->activeSelf());

    ride.world.seconds(4.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    ride.world.seconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ride.rig.mainCam->enabled());
  }
}

// The orbit is for big air only, starts off the lip from the main camera's own picture and
// hands back before the touchdown.
TEST(TriggerManager, OrbitsBigAirOnlyFromTheMainCameraAndHandsBackBeforeTouchdown) {
  struct Case {
    int mode;
    bool fly;
    bool orbit;
  };
  const Case cases[] = {{2, true, true}, {3, true, true}, {1, true, false}, {2, false, false}};
  for (const Case& c : cases) {
    SwitcherRide ride(false);
    GameManager::Instance().CurrentMode = c.mode;  // the ride's own game
    Transform& main = ride.rig.mainCam->transform();
    main.setPositionAndRotation(Vec3(0.0f, 15.0f, 53.0f), math::lookRotation(Vec3(0.0f, -0.2f, 1.0f)));
    if (c.fly)
      ride.flyThroughTheHighExit();
    else
      ride.enter(0);
    const std::string label = "mode " + std::to_string(c.mode) + (c.fly ? " flying" : " rolling");
    EXPECT_EQ(ride.switcher->viewRunning(), c.orbit) << label;
    EXPECT_EQ(!ride.rig.mainCam->enabled(), c.orbit) << label;
    if (!c.orbit) continue;
    const Transform& lens = ride.rig.object->transform().child(0);
    EXPECT_LT(glm::length(lens.position() - main.position()), 0.5f) << label << ": starts where the main camera is";
    EXPECT_LT(math::angleBetween(lens.rotation(), main.rotation()), 3.0f) << label;
    const StuntViewPlan plan = ride.switcher->lastPlan();
    EXPECT_NEAR(plan.flightSeconds, 1.6f, 0.25f) << label;
    EXPECT_NEAR(plan.orbitSeconds, plan.flightSeconds - StuntViewPlan::kBackBeforeTouchdown, 0.05f) << label;

    // Orbiting until the plan's end, then the follow camera, with the bike still in the air.
    float swung = 0.0f, airAfterOrbit = 0.0f;
    ride.world.until([&] {
      if (!ride.rig.mainCam->enabled())
        swung = std::max(swung, std::fabs(ride.rig.object->GetComponent<StuntRigOrbit>()->swungDegrees()));
      else if (!ride.bike.model->isGrounded())
        airAfterOrbit += Time::deltaTime();
      return ride.bike.model->isGrounded();
    }, 10.0);
    EXPECT_GT(swung, 45.0f) << label << ": degrees round the rider";
    EXPECT_FALSE(ride.rig.object->activeSelf()) << label;
    EXPECT_GT(airAfterOrbit, 0.25f) << label << ": game seconds of flight after the orbit";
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

// A scene without the switcher: the follow camera shows the orbit itself, for big air only.
TEST(BikeCamera, WithoutASwitcherTheFollowCameraShowsTheOrbitOfBigAir) {
  for (int mode : {1, 2}) {
    test::TrackRide ride;
    Runtime& rt = ride.world.rt();
    GameManager::Instance().CurrentMode = mode;
    GameManager::Instance().CurrentPlayer = 0;  // the one bike
    Rig rig = addRig(rt);
    auto& stunt = rig.object->AddComponent<StuntCamera>();
    stunt.mainCam = rig.mainCam;
    rig.object->AddComponent<StuntRigOrbit>();
    rt.CreateObject("StuntCamera", &rig.object->transform()).AddComponent<Camera>().depth = 1;
    rig.object->SetActive(false);
    auto& follow = rig.mainCam->gameObject().AddComponent<BikeCamera>();
    follow.myCycles = {ride.bike.root};
    follow.bikerMan = {ride.bike.root};
    follow.stuntCam = &stunt;
    ride.world.frames(2);

    ride.bike.root->transform().setPosition(Vec3(0.0f, 13.0f, 60.0f));
    ride.body().setVelocity(Vec3(0.0f, 0.0f, 10.0f));
    Time::setTimeScale(0.7f);  // the track's slow motion at the exit
    follow.Stunt();
    ride.world.frames(3);
    EXPECT_EQ(rig.object->activeSelf(), mode == 2) << "mode " << mode;
    EXPECT_EQ(rig.mainCam->enabled(), mode != 2) << "mode " << mode;
    ride.world.until([&] { return ride.bike.model->isGrounded(); }, 10.0);
    EXPECT_TRUE(rig.mainCam->enabled()) << "mode " << mode << ": back before touchdown";
    EXPECT_FALSE(rig.object->activeSelf()) << "mode " << mode;
  }
}

}  // namespace
}  // namespace crank
