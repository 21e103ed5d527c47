// The gameplay scene's cameras in real rides of shipped levels: the fixed views the C key
// cycles, and what the player sees while the riding bot (or the test's keys) rides through
// bends, over kickers, off the Mega Ramp and into the water.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "app/bot/RidingBot.h"
#include "camera/BikeCamera.h"
#include "camera/WaterSurfaces.h"
#include "level/KVT_GameController.h"
#include "level/LevelFileCache.h"
#include "level/LevelLibrary.h"
#include "levels/StuntRide.h"
#include "platform/engine/Operations.h"
#include "platform/render/MeshRenderer.h"
#include "riding/TriggerManager.h"

namespace crank {
namespace {

TEST(CameraViews, CAndTheCamButtonCycleSideLowChaseAndHighViewsAndBackToFollow) {
  test::StuntRide ride(test::kCareer1Kicker);
  ASSERT_TRUE(ride.ready());
  auto* cam = ride.rt().FindObjectOfType<BikeCamera>();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->cameraSwitchView.size(), 3u);
  ride.waitForGo();
  ride.input().setAxis(keys::kVertical, 1.0f);
  ride.seconds(1.0f);

  struct Expect {
    const char* view;
    float side, height, behind;  // where the camera sits against the bike: right, up, back
  };
  const Expect views[] = {{"side", 4.0f, 0.5f, -2.0f}, {"low chase", -1.0f, -1.0f, 2.0f}, {"high", -1.0f, 6.0f, 5.0f}};
  for (int i = 0; i < 3; ++i) {
    if (i == 1)
      Operations::call(ride.rt(), "BikeCamera.CameraSwitch", {});  // the CAM button
    else
      ride.input().tapKey("C");
    ride.seconds(0.6f);
    EXPECT_EQ(cam->Switch, i + 1);
    const Transform& bike = ride.bike->transform();
    const Vec3 d = cam->transform().position() - bike.position();
    const Vec3 fwd = glm::normalize(Vec3(bike.forward().x, 0.0f, bike.forward().z));
    const Vec3 right(fwd.z, 0.0f, -fwd.x);
    const Expect& e = views[i];
    const float side = glm::dot(d, right), behind = -glm::dot(d, fwd);
    EXPECT_TRUE(e.side <= 0.0f || side > e.side) << e.view << " beside: " << side;
    EXPECT_TRUE(e.height <= 0.0f || d.y > e.height) << e.view << " up: " << d.y;
    EXPECT_TRUE(e.height >= 0.0f || d.y < 1.0f) << e.view << " stays low: " << d.y;
    EXPECT_TRUE(e.behind <= 0.0f || behind > e.behind) << e.view << " behind: " << behind;
    // Every view looks at the rider.
    const Vec3 look = cam->transform().forward();
    EXPECT_GT(glm::dot(look, glm::normalize(-d + Vec3(0, 1, 0))), 0.8f) << e.view;
  }
  ride.input().tapKey("C");
  ride.frames(1);
  EXPECT_EQ(cam->Switch, 0) << "back to the follow view";
}

float yawOf(const Vec3& v) { return std::atan2(v.x, v.z) * math::kRad2Deg; }

// A ride of a shipped level with the riding bot at the controls (or none: the test's keys),
// and the picture the player sees: the enabled camera with the highest depth.
class CameraRide {
 public:
  CameraRide(int mode, int level, bool withBot) : ride_(test::ShippedRamp{"ride", mode, level, std::nullopt, 0.0f}) {
    follow = ride_.rt().FindObjectOfType<BikeCamera>();
    controller_ = ride_.rt().FindObjectOfType<KVT_GameController>();
    if (!withBot) return;
    auto& bot = ride_.rt().CreateObject("RidingBot").AddComponent<RidingBot>();
    const auto library = LevelFileCache::load(test::sourceDir() / "assets" / "levels");
    if (const LevelDefinition* def = library->find(levelNumber(static_cast<GameMode>(mode), level)))
      bot.route = def->route;  // none: the bot rides at the armed finish point
  }

  test::StuntRide& ride() { return ride_; }
  BikeCamera* follow = nullptr;

  Camera& view() {
    Camera* best = nullptr;
    for (Camera* c : ride_.rt().FindObjectsOfType<Camera>())
      if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return *best;
  }
  bool orbiting() { return &view().gameObject() != &follow->gameObject(); }
  Vec3 eye() { return view().transform().position(); }
  Vec3 velocity() { return ride_.body().velocity(); }

  // Where a point shows on a 16:9 screen: x and y from 0 to 1 from the top left, z its depth
  // in front of the camera (negative behind it).
  Vec3 screen(const Vec3& p) {
    const Camera& c = view();
    const Vec3 d = glm::inverse(c.transform().rotation()) * (p - c.transform().position());
    const float t = std::tan(0.5f * c.fieldOfView * math::kDeg2Rad);
    return {0.5f + 0.5f * d.x / (d.z * t * 16.0f / 9.0f), 0.5f - 0.5f * d.y / (d.z * t), d.z};
  }

  bool over() {
    const Game_Dialogues& e = controller_->Game_Elements;
    for (const ObjectRef* panel : {&e.LevelComplete, &e.FinalComplete, &e.LevelFailed})
      if (panel->get() && (*panel)->activeInHierarchy()) return true;
    return false;
  }

  // Frame by frame past GO until the level's outcome (and `after` seconds more) or `limit`.
  void each(float limit, const std::function<void()>& frame, float after = 0.0f) {
    ride_.waitForGo();
    float left = after;
    for (int i = 0; i < static_cast<int>(limit / test::StuntRide::kFrame) && left >= 0.0f; ++i) {
      ride_.frames(1);
      frame();
      if (over()) left -= test::StuntRide::kFrame;
    }
  }

 private:
  test::StuntRide ride_;
  KVT_GameController* controller_ = nullptr;
};

struct Level {
  const char* name;
  int mode, level;
};

// The view turns into a bend ahead of the bike's path, not after it, and a Career kicker keeps
// the follow camera: the rider sees the road he lands on.
TEST(CameraRides, CareerRidesLookAheadIntoBendsAndKeepTheFollowViewOverKickers) {
  int rampExits = 0;
  for (const Level& l : {Level{"Career 5", 1, 5}, Level{"Career 8", 1, 8}, Level{"Career 10", 1, 10}}) {
    CameraRide r(l.mode, l.level, true);
    ASSERT_TRUE(r.ride().ready());
    auto* switcher = r.ride().bike->GetComponent<TriggerManager>();
    ASSERT_NE(switcher, nullptr);
    float lastYaw = 0.0f, turn = 0.0f, leadSum = 0.0f;
    int bendFrames = 0, lagging = 0, orbitFrames = 0;
    bool first = true, atExit = false;
    r.each(150.0f, [&] {
      const Vec3 v = r.velocity();
      const float speed = glm::length(Vec3(v.x, 0.0f, v.z));
      const float yaw = yawOf(v);
      if (!first && speed > 1.0f) turn += (math::deltaAngle(lastYaw, yaw) / test::StuntRide::kFrame - turn) * 0.2f;
      first = false;
      lastYaw = yaw;
      // The switcher blocks a second view for half a second after each ramp exit it met.
      if (switcher->viewBlocked() && !atExit) ++rampExits;
      atExit = switcher->viewBlocked();
      if (r.orbiting()) ++orbitFrames;
      if (r.orbiting() || !r.ride().model->isGrounded() || speed < 5.0f || std::fabs(turn) < 12.0f) return;
      const float lead = math::deltaAngle(yaw, yawOf(r.view().transform().forward())) * (turn > 0.0f ? 1.0f : -1.0f);
      leadSum += lead;
      ++bendFrames;
      if (lead < 0.0f) ++lagging;
    });
    EXPECT_TRUE(r.over()) << l.name << ": the bot finished";
    ASSERT_GT(bendFrames, 30) << l.name << ": rode through bends";
    EXPECT_GT(leadSum / bendFrames, 2.0f) << l.name << ": degrees the view looks ahead of the path";
    EXPECT_LT(lagging, bendFrames / 5) << l.name << ": frames in a bend the view lagged the path";
    EXPECT_EQ(orbitFrames, 0) << l.name << ": frames of stunt orbit";
  }
  EXPECT_GE(rampExits, 2) << "kickers ridden over";
}

// Whatever the ride, the picture never comes from under the water or inside the ground, and
// the view never jumps from one frame to the next by more than the bike moved.
TEST(CameraRides, TheViewStaysAboveWaterAndGroundAndMovesWithoutJumps) {
  for (const Level& l : {Level{"Career 5", 1, 5}, Level{"Career 10", 1, 10}, Level{"Mega Ramp 1", 2, 1}, Level{"Mega Ramp 6", 2, 6}}) {
    CameraRide r(l.mode, l.level, true);
    ASSERT_TRUE(r.ride().ready());
    WaterSurfaces water;
    water.collect(r.ride().rt());
    float lowest = std::numeric_limits<float>::infinity();
    int buried = 0, jumps = 0, revives = 0;
    Vec3 lastEye = r.eye(), lastBike = r.ride().position();
    r.each(120.0f, [&] {
      const Vec3 eye = r.eye(), bike = r.ride().position();
      lowest = std::min(lowest, eye.y - water.topAt(eye.x, eye.z, -1e9f));
      RaycastHit hit;
      if (Physics::Raycast(eye + Vec3(0.0f, 30.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), &hit, 30.0f, r.follow->lineOfSightMask))
        ++buried;
      const bool revived = glm::length(bike - lastBike) > 5.0f;  // a revive puts the bike back: a cut
      revives += revived;
      if (!revived && glm::length(eye - lastEye) > glm::length(bike - lastBike) + 0.5f) ++jumps;
      lastEye = eye;
      lastBike = bike;
    });
    EXPECT_TRUE(r.over()) << l.name;
    EXPECT_GT(lowest, 0.1f) << l.name << ": metres above the water at the lowest";
    EXPECT_EQ(buried, 0) << l.name << ": frames with track over the camera";
    EXPECT_EQ(jumps, 0) << l.name << ": frames the view jumped";
  }
}

// Where the level's water lies open beside the start: no track under it, a few metres out.
std::optional<Vec3> openWaterNear(const WaterSurfaces& water, const Vec3& start, int trackMask) {
  for (float side : {20.0f, -20.0f, 35.0f, -35.0f, 50.0f, -50.0f})
    for (float along : {10.0f, 30.0f, 60.0f}) {
      const Vec3 p = start + Vec3(side, 0.0f, along);
      const float top = water.topAt(p.x, p.z, -1e9f);
      if (top < -1e8f) continue;
      if (!Physics::Raycast(Vec3(p.x, top + 30.0f, p.z), Vec3(0.0f, -1.0f, 0.0f), nullptr, 60.0f, trackMask))
        return Vec3(p.x, top, p.z);
    }
  return std::nullopt;
}

// Three splashes lose the attempt; the bike then sinks out of the level. The camera stays
// above the water, looking down at the rider, instead of following him into the deep; after
// the first two it is behind the revived rider at once.
TEST(CameraRides, ASplashKeepsTheCameraAboveTheWaterWatchingTheRider) {
  CameraRide r(1, 5, false);
  ASSERT_TRUE(r.ride().ready());
  WaterSurfaces water;
  water.collect(r.ride().rt());
  const std::optional<Vec3> splash = openWaterNear(water, r.ride().position(), r.follow->lineOfSightMask);
  ASSERT_TRUE(splash) << "Career 5 has open water beside its road";
  float lowest = std::numeric_limits<float>::infinity(), sinceRevive = 0.0f;
  int sunkFrames = 0, riderLost = 0, lastRevives = 0, swingingAfterRevive = 0;
  r.ride().input().setAxis(keys::kVertical, 1.0f);
  r.each(40.0f, [&] {
    // A second on the road, then a jump from the bank into the water; again after each revive.
    const int revives = GameManager::Instance().ReviveCount;
    if (revives != lastRevives) sinceRevive = 0.0f;
    lastRevives = revives;
    sinceRevive += test::StuntRide::kFrame;
    if (revives < 3 && std::fabs(sinceRevive - 1.0f) < 0.5f * test::StuntRide::kFrame) {
      r.ride().bike->transform().setPositionAndRotation(*splash + Vec3(0.0f, 2.5f, 0.0f), math::identity());
      r.ride().body().setVelocity(Vec3(0.0f, 0.0f, 8.0f));
    }
    const Vec3 eye = r.eye(), bike = r.ride().position();
    lowest = std::min(lowest, eye.y - water.topAt(eye.x, eye.z, -1e9f));
    // Put back at the checkpoint, the view is behind the rider at once, not swinging round.
    const Vec3 heading = r.ride().bike->transform().forward();
    if (revives > 0 && revives < 3 && sinceRevive < 0.3f &&
        std::fabs(math::deltaAngle(yawOf(heading), yawOf(r.view().transform().forward()))) > 20.0f)
      ++swingingAfterRevive;
    const float top = water.topAt(bike.x, bike.z, -1e9f);
    if (bike.y < top - 1.0f) {
      ++sunkFrames;
      const Vec3 s = r.screen(bike);
      if (s.z <= 0.0f || s.x < 0.0f || s.x > 1.0f || s.y < 0.0f || s.y > 1.0f) ++riderLost;
    }
  }, 3.0f);
  EXPECT_GE(GameManager::Instance().ReviveCount, 3) << "the attempt was lost in the water";
  ASSERT_GT(sunkFrames, 30) << "the bike went under";
  EXPECT_GT(lowest, 0.1f) << "metres above the water at the lowest";
  EXPECT_EQ(riderLost, 0) << "frames the sunk rider was out of the picture";
  EXPECT_EQ(swingingAfterRevive, 0) << "frames the view turned away from the revived rider";
}

// Off a Mega Ramp kicker the stunt camera orbits the rider, and hands back to the follow
// camera behind the bike before it touches down; on the drop-in the kicker's lip shows below
// the clock and the instruction line.
void rideMegaRamp(const Level& l) {
  SCOPED_TRACE(l.name);
  CameraRide r(l.mode, l.level, true);
  ASSERT_TRUE(r.ride().ready());
  // The kickers' exit volumes, each a metre over its lip (not the volumes nested in a ramp's
  // other zones).
  std::vector<GameObject*> lips;
  for (GameObject* v : r.ride().rt().FindGameObjectsWithTag("triggerExit")) {
    const GameObject& parent = v->transform().parent()->gameObject();
    if (!parent.compareTag("triggerEnter") && !parent.compareTag("AnimExit") && !parent.compareTag("triggerExit"))
      lips.push_back(v);
  }
  ASSERT_FALSE(lips.empty());
  int orbitFrames = 0, landingsAfterOrbit = 0, dropFrames = 0, lipHidden = 0, lookingUp = 0;
  bool wasOrbiting = false, orbitedThisFlight = false, wasGrounded = true;
  float orbitEndedFor = -1.0f, worstLipY = 1.0f;
  r.each(150.0f, [&] {
    const bool grounded = r.ride().model->isGrounded();
    const bool orbiting = r.orbiting();
    orbitFrames += orbiting;
    if (orbiting) orbitedThisFlight = true;
    if (wasOrbiting && !orbiting) orbitEndedFor = 0.0f;
    if (orbitEndedFor >= 0.0f) orbitEndedFor += test::StuntRide::kFrame * Time::timeScale();
    if (grounded && !wasGrounded && orbitedThisFlight && r.ride().model->lastFlightTime() > 0.5f) {
      ++landingsAfterOrbit;
      EXPECT_FALSE(orbiting) << "still orbiting at touchdown";
      EXPECT_GT(orbitEndedFor, 0.1f) << "game seconds between the orbit's end and the touchdown";
      const Vec3 v = r.velocity(), toBike = r.ride().position() - r.eye();
      EXPECT_LT(std::fabs(math::deltaAngle(yawOf(v), yawOf(r.view().transform().forward()))), 20.0f)
          << "the view looks the way the bike goes";
      EXPECT_GT(glm::dot(Vec3(toBike.x, 0.0f, toBike.z), glm::normalize(Vec3(v.x, 0.0f, v.z))), 2.0f)
          << "the camera is behind the bike";
      orbitedThisFlight = false;
      orbitEndedFor = -1.0f;
    }
    wasOrbiting = orbiting;
    wasGrounded = grounded;
    // On the way down the drop-in: every lip ahead shows under the HUD band.
    const Vec3 v = r.velocity();
    if (!grounded || glm::length(v) < 3.0f || v.y > -0.15f * glm::length(v)) return;
    ++dropFrames;
    // Riding down, the picture looks down the slope, never up into the sky.
    if (r.view().transform().forward().y > 0.0f) ++lookingUp;
    for (GameObject* lip : lips) {
      const Vec3 s = r.screen(lip->transform().position() - Vec3(0.0f, 1.0f, 0.0f));
      const Vec3 away = lip->transform().position() - r.ride().position();
      if (s.z < 10.0f || glm::length(Vec3(away.x, 0.0f, away.z)) > 150.0f) continue;  // the next kicker, not the far ones
      worstLipY = std::min(worstLipY, s.y);
      if (s.y < 0.22f || s.y > 0.98f) ++lipHidden;
    }
  });
  EXPECT_TRUE(r.over());
  EXPECT_GT(orbitFrames, 20) << "the big air showed the orbit";
  EXPECT_GE(landingsAfterOrbit, 1);
  ASSERT_GT(dropFrames, 30) << "rode down the drop-in";
  EXPECT_EQ(lipHidden, 0) << "frames the lip was under the HUD or off screen; highest at " << worstLipY;
  EXPECT_EQ(lookingUp, 0) << "frames on the way down that looked up";
}

TEST(CameraRides, MegaRampOrbitEndsBehindTheBikeBeforeTouchdownAndTheDropShowsTheLip) {
  for (const Level& l : {Level{"Mega Ramp 1", 2, 1}, Level{"Mega Ramp 6", 2, 6}}) rideMegaRamp(l);
}

}  // namespace
}  // namespace crank
