#include <gtest/gtest.h>

#include "camera/BikeCamera.h"
#include "camera/StuntCamera.h"
#include "core/GameManager.h"
#include "platform/bicycle/BicycleModel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "riding/TriggerManager.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

constexpr int kWallLayer = 9;

struct Options {
  int player = 0;
  int fixedViews = 0;
  bool wall = false;
  bool wallInMask = false;
  bool pond = false;  // water behind the bike, just over where the camera stands
};

// A follow camera and one bike whose speed and crash flag the test sets (no bike physics).
struct CameraWorld {
  test::TestWorld world;
  BikeCamera* cam = nullptr;
  Camera* lens = nullptr;
  GameObject* bike = nullptr;
  GameObject* rider = nullptr;
  BicycleModel* model = nullptr;
  GameObject* views[2] = {nullptr, nullptr};

  explicit CameraWorld(Options o = {}, float fps = 60.0f) : world(fps) {
    Log::setStderrMinimum(LogLevel::Error);  // the body-less bike model warns at start
    GameManager::Instance().CurrentPlayer = o.player;
    world.load("camera", [&](Runtime& rt) {
      bike = &rt.CreateObject("bike");
      bike->SetActive(false);  // the camera shows the chosen bike
      model = &bike->AddComponent<BicycleModel>();
      rider = &rt.CreateObject("rider", &bike->transform());
      rider->transform().setLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
      auto& camObj = rt.CreateObject("Main Camera");
      camObj.setTag("MainCamera");
      camObj.transform().setPosition(Vec3(0.0f, 3.0f, -8.0f));
      lens = &camObj.AddComponent<Camera>();
      cam = &camObj.AddComponent<BikeCamera>();
      cam->myCycles = {bike};
      cam->bikerMan = {rider};
      if (o.wallInMask) cam->lineOfSightMask = 1 << kWallLayer;
      for (int i = 0; i < o.fixedViews; ++i) {
        views[i] = &rt.CreateObject("view");
        views[i]->transform().setPosition(Vec3(10.0f * (i + 1), 5.0f, 0.0f));
        views[i]->transform().setEulerAngles(Vec3(10.0f, -90.0f, 0.0f));
        cam->cameraSwitchView.push_back(views[i]);
      }
      if (o.pond) {
        auto& pond = rt.CreateObject("pond");
        pond.transform().setPosition(Vec3(0.0f, 2.6f, -5.0f));  // the camera stands at 2.71 m, 4.7 m back
        auto& surface = pond.AddComponent<MeshRenderer>();
        surface.shape = MeshShape::Plane;
        surface.size = Vec3(10.0f, 1.0f, 3.0f);
        surface.material = "water";
      }
      if (o.wall) {
        auto& wall = rt.CreateObject("wall");
        wall.setLayer(kWallLayer);
        wall.transform().setPosition(Vec3(0.0f, 1.0f, -2.5f));  // near face 2 m behind the pivot
        wall.AddComponent<BoxCollider>().size = Vec3(20.0f, 20.0f, 1.0f);
      }
    });
    world.frames(1);
  }
  Transform& pose() { return cam->transform(); }
};

TEST(BikeCamera, BindsTheChosenBikeAndStaysIdleForAnUnknownIndex) {
  CameraWorld ok;
  EXPECT_TRUE(ok.cam->bound());
  EXPECT_TRUE(ok.bike->activeSelf());

  // Built only after the checks on ok, because its constructor overwrites the CurrentPlayer that
  // both worlds share.
  CameraWorld bad({.player = 3});
  EXPECT_FALSE(bad.cam->bound());
  bad.world.frames(5);
  EXPECT_EQ(bad.pose().position(), Vec3(0.0f, 3.0f, -8.0f));
}

TEST(BikeCamera, SlopeOffsetsBlendOncePerFrameWhateverTheFrameRate) {
  for (float fps : {30.0f, 120.0f}) {
    CameraWorld w({}, fps);
    w.cam->SetSlopeCameraView(2.5f, 0.0f, -20.0f);  // height not positive: all wanted offsets 0
    EXPECT_EQ(w.cam->tempDis, 0.0f);
    EXPECT_EQ(w.cam->tempAngle, 0.0f);
    w.cam->SetSlopeCameraView(2.5f, 0.4f, 25.0f);
    EXPECT_EQ(w.cam->tempDis, 2.5f);
    EXPECT_EQ(w.cam->tempHeight, 0.4f);
    EXPECT_EQ(w.cam->tempAngle, 25.0f);

    w.cam->SetSlopeCameraView(2.5f, 0.1f, -20.0f);
    w.world.frames(1);
    // Each frame closes one hundredth of the gap to the wanted offset: 2.5 * 0.01 = 0.025 and -20
    // * 0.01 = -0.2. The step does not depend on frame time, so 30 and 120 fps must agree.
    EXPECT_NEAR(w.cam->refCamDistance, 0.025f, 1e-6f) << fps;
    EXPECT_NEAR(w.cam->refCamAngle, -0.2f, 1e-6f) << fps;
    w.world.frames(29);
    // After 30 frames in all, 2.5 * (1 - 0.99^30) is about 0.651.
    EXPECT_NEAR(w.cam->refCamDistance, 0.65f, 0.002f) << fps;
    // The angle offset is added to the follow pitch of 20 degrees, which gives about 20 - 5.2 =
    // 14.8.
    EXPECT_NEAR(w.pose().eulerAngles().x, 20.0f + w.cam->refCamAngle, 0.01f) << fps;
  }
}

TEST(BikeCamera, FieldOfViewWidensWithSpeed) {
  // The points fit 60 degrees plus a tenth of the speed, capped at 90: 150 gives 75, and 400 would
  // give 100 but stays at 90. A single frame must reach the value, so easing it in would fail the
  // test.
  const std::pair<float, float> cases[] = {{0.0f, 60.0f}, {150.0f, 75.0f}, {400.0f, 90.0f}};
  for (auto [speed, fov] : cases) {
    CameraWorld w;
    w.model->bikeSpeed = speed;
    w.world.frames(1);
    EXPECT_FLOAT_EQ(w.lens->fieldOfView, fov) << speed;
  }
}

TEST(BikeCamera, WallsOfTheMaskedLayersCutTheFollowDistance) {
  struct Case {
    bool wall, inMask;
    float expected;
  };
  // A horizontal gap d measures d / cos(20 degrees), about 1.064 d, along the sloping line from
  // the pivot to the camera.
  const float slant = 1.0f / std::cos(20.0f * math::kDeg2Rad);  // the camera looks 20 degrees down
  // The camera stops its clearance short of the wall's face, 2 m behind the pivot.
  const float stop = 2.0f - BikeCamera::kClearance;
  // 5 is the uncut follow distance, expected when the mask leaves out the wall's layer and when
  // there is no wall to hit.
  const Case cases[] = {{true, true, stop * slant}, {true, false, 5.0f}, {false, true, 5.0f}};
  for (const Case& c : cases) {
    CameraWorld w({.wall = c.wall, .wallInMask = c.inMask});
    w.world.frames(1);
    const Vec3 pivot(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::length(w.pose().position() - pivot), c.expected, 1e-3f)
        << "wall " << c.wall << " in mask " << c.inMask;
    if (c.wall && c.inMask) {
      EXPECT_NEAR(w.pose().position().z, -stop, 1e-3f);
    }
  }
}

TEST(BikeCamera, FollowViewSmoothsTheHeadingAndKeepsThePitch) {
  CameraWorld w;
  w.world.frames(1);
  w.bike->transform().setEulerAngles(Vec3(-15.0f, 90.0f, 10.0f));  // nose up, turned right
  w.world.frames(1);
  const float firstYaw = w.pose().eulerAngles().y;
  // The two bounds rule out both a camera that ignores the turn and one that snaps straight to 90
  // degrees.
  EXPECT_GT(firstYaw, 0.0f);
  EXPECT_LT(firstYaw, 20.0f);
  w.world.seconds(3.0);
  EXPECT_NEAR(w.pose().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_NEAR(w.pose().eulerAngles().x, 20.0f, 1e-3f);
  // deltaAngle folds full turns away, so a roll reported as just under 360 still counts as level.
  EXPECT_NEAR(math::deltaAngle(0.0f, w.pose().eulerAngles().z), 0.0f, 1e-3f);

  Time::setTimeScale(0.0f);  // paused: nothing moves
  w.bike->transform().setEulerAngles(Vec3(0.0f, 200.0f, 0.0f));
  w.world.frames(10);
  EXPECT_NEAR(w.pose().eulerAngles().y, 90.0f, 0.5f);
}

// Water has no collider: the camera keeps above its surface, and where the water ends behind
// the bike it eases back down instead of dropping in one frame.
TEST(BikeCamera, KeepsAboveWaterAndEasesDownWhereItEnds) {
  CameraWorld w({.pond = true});
  w.world.frames(1);
  EXPECT_NEAR(w.pose().position().y, 2.6f + BikeCamera::kAboveSurface, 1e-3f);
  const Vec3 toPivot = glm::normalize(Vec3(0.0f, 1.0f, 0.0f) - w.pose().position());
  EXPECT_NEAR(glm::dot(w.pose().forward(), toPivot), 1.0f, 1e-4f) << "still looking at the rider";

  float lastY = w.pose().position().y, biggestDrop = 0.0f;
  for (int i = 0; i < 120; ++i) {  // the bike rolls on at 6 m/s, the pond falls behind
    w.bike->transform().setPosition(Vec3(0.0f, 0.0f, 0.1f * static_cast<float>(i + 1)));
    w.world.frames(1);
    biggestDrop = std::max(biggestDrop, lastY - w.pose().position().y);
    lastY = w.pose().position().y;
  }
  EXPECT_LT(biggestDrop, 0.05f) << "metres dropped in one frame";
  EXPECT_NEAR(lastY, 1.0f + 5.0f * std::sin(20.0f * math::kDeg2Rad), 0.02f) << "back at its usual height";
}

TEST(BikeCamera, CKeyCyclesTheFixedViewsAndBack) {
  {
    CameraWorld none;
    none.cam->CameraSwitch();
    EXPECT_EQ(none.cam->Switch, 0);
  }
  CameraWorld w({.fixedViews = 2});
  InputState& in = Input::of(w.world.rt());
  in.tapKey("C");
  w.world.frames(1);
  // Switch 0 is the follow view and 1 shows views[0]. With two fixed views, the two direct calls
  // at the end go from 1 to 2 and back to 0.
  EXPECT_EQ(w.cam->Switch, 1);
  w.world.seconds(2.0);
  EXPECT_NEAR(glm::length(w.pose().position() - w.views[0]->transform().position()), 0.0f, 1e-3f);
  EXPECT_LT(math::angleBetween(w.pose().rotation(), w.views[0]->transform().rotation()), 0.5f);
  w.cam->CameraSwitch();
  w.cam->CameraSwitch();
  EXPECT_EQ(w.cam->Switch, 0);
}

TEST(BikeCamera, ACrashFreezesTheCameraWatchingTheRider) {
  CameraWorld w({.fixedViews = 1});
  w.cam->SetSlopeCameraView(2.5f, 0.4f, 25.0f);
  w.world.seconds(0.5);
  // Without a real offset here, the zero expected after the crash would prove nothing.
  ASSERT_GT(w.cam->refCamDistance, 0.0f);
  const Vec3 before = w.pose().position();
  w.model->crashed = true;
  w.rider->transform().setPosition(Vec3(2.0f, 0.3f, 1.0f));  // thrown off to the side
  Input::of(w.world.rt()).tapKey("C");
  w.world.frames(3);
  // Only the rotation may change after the crash, so the position is compared exactly. The C key
  // tapped above must have no effect either.
  EXPECT_EQ(w.pose().position(), before);
  EXPECT_EQ(w.cam->Switch, 0);
  EXPECT_EQ(w.cam->refCamDistance, 0.0f);
  EXPECT_EQ(w.cam->tempDis, 2.5f);  // the wanted offsets stay
  const Vec3 toRider = glm::normalize(w.rider->transform().position() - before);
  EXPECT_NEAR(glm::dot(w.pose().forward(), toRider), 1.0f, 1e-4f);
}

TEST(BikeCamera, ACrashBehindABankMovesTheCameraInFrontOfItToSeeTheRider) {
  // The wall spans z -3 to -2 and so cuts the line from the camera at z 1 to the rider at z -6.
  // Unlike after a crash in the open, the camera must leave its place.
  CameraWorld w({.wall = true, .wallInMask = true});
  w.world.frames(1);
  w.model->crashed = true;
  // The rider falls on past the wall, so that it stands between him and the camera.
  w.rider->transform().setPosition(Vec3(0.0f, 0.5f, -6.0f));
  w.pose().setPosition(Vec3(0.0f, 1.5f, 1.0f));
  w.world.frames(2);
  const float wallBack = -3.0f;  // the wall's far face
  EXPECT_LT(w.pose().position().z, wallBack) << "on the rider's side of the wall";
  const Vec3 toRider = glm::normalize(w.rider->transform().position() - w.pose().position());
  EXPECT_NEAR(glm::dot(w.pose().forward(), toRider), 1.0f, 1e-4f);
}

// A ramp exit without a flight ahead (this bike has no body to throw) keeps the follow view;
// without a switcher in the scene the camera still ends the track's slow motion.
TEST(BikeCamera, StuntWithoutAFlightKeepsTheFollowViewAndEndsSlowMotionWithoutASwitcher) {
  CameraWorld w;
  Runtime& rt = w.world.rt();
  auto& rigObj = rt.CreateObject("stunt_rig");
  rigObj.AddComponent<Animator>();
  auto& rig = rigObj.AddComponent<StuntCamera>();
  rig.mainCam = w.lens;
  rigObj.SetActive(false);
  w.cam->stuntCam = &rig;
  w.world.frames(1);

  Time::setTimeScale(0.7f);  // the track's slow motion at a ramp exit
  w.cam->Stunt();
  w.world.frames(2);
  EXPECT_FALSE(rigObj.activeSelf());
  EXPECT_TRUE(w.lens->enabled());
  w.world.seconds(TriggerManager::kStuntViewSeconds - 0.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
  w.world.seconds(0.15);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  Time::setTimeScale(0.7f);
  w.cam->Stunt();
  w.world.seconds(1.0);
  Time::setTimeScale(0.0f);  // paused meanwhile: the pause keeps its frozen time
  w.world.seconds(4.0);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  rt.CreateObject("switcher").AddComponent<TriggerManager>();  // the switcher's end routine owns it
  w.world.frames(1);
  Time::setTimeScale(0.7f);
  w.cam->Stunt();
  w.world.seconds(5.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
}

}  // namespace
}  // namespace crank
