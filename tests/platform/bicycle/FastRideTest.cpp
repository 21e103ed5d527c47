#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/bicycle/BicycleModel.h"
#include "platform/bicycle/BikeBuilder.h"
#include "platform/bicycle/controlHub.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace {

constexpr float kFullPedal = 1.0f / 1.112f;  // the most the input bridge gives for pedalling
constexpr float kHalfWidth = 20.0f;

// Stands in for the game's pedalling: the crank turns with the speed and sways the centre of
// mass from side to side with it, a little more to the right than to the left on average.
struct PedalSway : Component {
  BicycleModel* model = nullptr;
  controlHub* hub = nullptr;
  Transform* centreOfMass = nullptr;
  float crank = 0.0f;
  void FixedUpdate() override {
    if (hub->Vertical <= 0.0f) return;
    crank += 0.25f * model->bikeSpeed;
    Vec3 c = centreOfMass->localPosition();
    c.x = std::fabs(std::sin(crank * math::kDeg2Rad / 2)) / 25.0f - 0.02f;
    centreOfMass->setLocalPosition(c);
  }
};

// A solid ramp across the whole width whose top runs straight from (z0, y0) to (z1, y1).
void ramp(Runtime& rt, float z0, float y0, float z1, float y1) {
  auto& o = rt.CreateObject("ramp");
  auto& hull = o.AddComponent<MeshCollider>();
  const float w = kHalfWidth, bottom = std::min(y0, y1) - 2.0f;
  hull.vertices = {{-w, bottom, z0}, {w, bottom, z0}, {-w, y0, z0}, {w, y0, z0},
                   {-w, bottom, z1}, {w, bottom, z1}, {-w, y1, z1}, {w, y1, z1}};
  hull.convex = true;
}

// Flat ground from z0 to z1 with its top at y.
void flat(Runtime& rt, float z0, float z1, float y) {
  auto& o = rt.CreateObject("flat");
  o.transform().setPosition(Vec3(0.0f, y - 1.0f, (z0 + z1) / 2));
  o.AddComponent<BoxCollider>().size = Vec3(2 * kHalfWidth, 2.0f, z1 - z0);
}

// A course of straight pieces (each one ending where the next begins, or a gap), a bike at its
// start facing +Z, pedalled by the record, with the game's sway of the centre of mass.
struct Course {
  struct Piece {
    float z0, y0, z1, y1;
  };
  TestWorld world{60.0f};
  controlHub* hub = nullptr;
  BikeParts bike;

  Course(const std::vector<Piece>& pieces, const Vec3& start,
         const std::function<void(Runtime&)>& more = {}) {
    world.load("course", [&](Runtime& rt) {
      for (const Piece& p : pieces)
        p.y0 == p.y1 ? flat(rt, p.z0, p.z1, p.y0) : ramp(rt, p.z0, p.y0, p.z1, p.y1);
      if (more) more(rt);
      hub = &rt.CreateObject("gameScenario").AddComponent<controlHub>();
      bike = BikeBuilder::build(rt, BikeDesign{}, start);
      auto& sway = bike.root->AddComponent<PedalSway>();
      sway.model = bike.model;
      sway.hub = hub;
      sway.centreOfMass = bike.centreOfMass;
    });
  }
  BicycleModel& model() { return *bike.model; }
  Transform& pose() { return bike.root->transform(); }
  float lean() { return std::fabs(model().leanAngle()); }
  float heading() {
    const Vec3 f = pose().forward();
    return std::atan2(f.x, f.z) * math::kRad2Deg;
  }
  float z() { return pose().position().z; }
};

// A deck, a straight slope down to the ground and a long run-out.
std::vector<Course::Piece> dropIn(float height, float slopeDegrees) {
  const float length = height / std::tan(slopeDegrees * math::kDeg2Rad);
  return {{-30.0f, height, 0.0f, height}, {0.0f, height, length, 0.0f},
          {length, 0.0f, length + 400.0f, 0.0f}};
}

struct Downhill {
  const char* name;
  float height, slope;
  float speedAtFoot;  // km/h at least
};

// Downhill the bike runs far faster than it can pedal, nose down, carrying the game's sway of
// the rider's weight; a gust halfway down knocks it sideways (3 rad/s of roll). It must hold itself upright all the
// way, settle quickly after the gust, and ride on over the sharp foot of the slope.
TEST(FastRide, DownhillAtSpeedStaysUprightAndShakesOffAGust) {
  for (const Downhill& d : {Downhill{"drop-in", 18.0f, 16.7f, 60.0f},
                            Downhill{"long steep slope", 80.0f, 30.0f, 110.0f}}) {
    SCOPED_TRACE(d.name);
    Course c(dropIn(d.height, d.slope), Vec3(0.0f, d.height, -20.0f));
    const float foot = d.height / std::tan(d.slope * math::kDeg2Rad);
    c.hub->Vertical = kFullPedal;
    c.world.seconds(1.0);
    const float heading = c.heading();
    float calmLean = 0.0f, gustLean = 0.0f, fastest = 0.0f, gustAt = -1.0f;
    bool crashed = false;
    while (c.z() < foot + 60.0f && Time::time() < 40.0f) {
      if (gustAt < 0.0f && c.z() > foot / 2) {
        gustAt = Time::time();
        Rigidbody& body = *c.bike.body;
        body.setAngularVelocity(body.angularVelocity() + c.pose().forward() * 3.0f);
      }
      c.world.frames(1);
      crashed = crashed || c.model().crashed;
      fastest = std::max(fastest, c.model().bikeSpeed);
      // Calm: before the gust, and from a second after it on.
      const bool calm = gustAt < 0.0f || Time::time() - gustAt > 1.0f;
      (calm ? calmLean : gustLean) = std::max(calm ? calmLean : gustLean, c.lean());
    }
    EXPECT_FALSE(crashed);
    EXPECT_GT(fastest, d.speedAtFoot);
    EXPECT_LT(calmLean, 3.0f) << "degrees of lean, but for the second after the gust";
    EXPECT_LT(gustLean, 15.0f);
    EXPECT_NEAR(c.heading(), heading, 1.0f);
    EXPECT_TRUE(c.model().front.grounded && c.model().rear.grounded);
  }
}

// Fast down the long steep slope a full turn of the bar must still turn the bike, leaned into
// the turn as far as it balances, and never throw it down; let go, it rides on upright.
TEST(FastRide, FullSteeringAtSpeedTurnsWithoutAFall) {
  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    Course c(dropIn(80.0f, 30.0f), Vec3(0.0f, 80.0f, -20.0f));
    c.hub->Vertical = kFullPedal;
    ASSERT_TRUE(c.world.until([&] { return c.model().bikeSpeed > 100.0f; }, 20.0));
    const float heading = c.heading();
    c.hub->Horizontal = steer;
    c.world.seconds(1.0);
    EXPECT_GT((c.heading() - heading) * steer, 5.0f) << "turned the way it was steered";
    EXPECT_GT(c.model().leanAngle() * steer, 20.0f) << "leaning into the turn";
    c.hub->Horizontal = 0.0f;
    c.world.seconds(1.5);
    EXPECT_LT(c.lean(), 3.0f);
    EXPECT_FALSE(c.model().crashed);
  }
}

// Pedalled straight on with the bar still, the bike holds its line: the sway of the rider's
// weight, off the middle on average, leans it a hair but must not steer it.
TEST(FastRide, StraightRideKeepsItsHeading) {
  Course c({{-30.0f, 0.0f, 600.0f, 0.0f}}, Vec3(0.0f));
  c.world.seconds(0.5);
  const float heading = c.heading();
  c.hub->Vertical = kFullPedal;
  c.world.seconds(20.0);
  ASSERT_GT(c.z(), 200.0f);
  EXPECT_NEAR(c.heading(), heading, 0.2f);
  EXPECT_NEAR(c.pose().position().x, 0.0f, 0.3f);
  EXPECT_LT(c.lean(), 1.0f);
}

// A bike that went down on a slope is put back on its wheels there, upright against gravity with
// its heading kept, and stays up: across the slope it stands where it lands, pointing down or
// up the slope or askew it rolls away on its wheels.
TEST(FastRide, RestartOnASlopeStaysUp) {
  constexpr float kSlope = 17.0f;
  for (float heading : {90.0f, -90.0f, 40.0f, 0.0f, 180.0f}) {
    SCOPED_TRACE(heading);
    Course c(dropIn(18.0f, kSlope), Vec3(0.0f, 18.0f, -20.0f));
    const float z = 25.0f, y = 18.0f - z * std::tan(kSlope * math::kDeg2Rad);
    c.pose().setPositionAndRotation(Vec3(0.0f, y + 0.3f, z), math::fromEuler(Vec3(0, heading, 85)));
    float lying = 0.0f;
    ASSERT_TRUE(c.world.until([&] {
      lying = c.heading();
      return c.model().restartCount() == 1;
    }, 10.0)) << "down on the slope, the bike asks for its restart";
    EXPECT_NEAR(c.heading(), lying, 0.5f);
    c.world.seconds(1.0);  // down onto the slope
    const Vec3 landed = c.pose().position();
    const float landedHeading = c.heading();
    float lean = 0.0f;
    bool crashed = false;
    for (int i = 0; i < 4 * 60; ++i) {
      c.world.frames(1);
      lean = std::max(lean, c.lean());
      crashed = crashed || c.model().crashed;
    }
    EXPECT_FALSE(crashed);
    EXPECT_LT(lean, 3.0f) << "degrees from upright";
    EXPECT_TRUE(c.model().front.grounded && c.model().rear.grounded);
    if (std::fabs(heading) == 90.0f) {
      EXPECT_LT(glm::distance(c.pose().position(), landed), 0.2f) << "stood where it landed";
      EXPECT_NEAR(c.heading(), landedHeading, 0.5f);
    } else {
      EXPECT_GT(c.model().bikeSpeed, 20.0f) << "rolled away down the slope";
    }
  }
}

// Stopped on its wheels facing up a face: a slope a rider stands on lets the bike roll back
// down upright, one steeper than 50 degrees (the foot of a wall, a stalled climb) throws him off.
TEST(FastRide, StoppedFacingUpAFaceTooSteepToStandOnIsDown) {
  struct Face {
    float degrees;
    bool down;
  };
  for (const Face& face : {Face{25.0f, false}, Face{57.0f, true}}) {
    SCOPED_TRACE(face.degrees);
    const float rise = std::tan(face.degrees * math::kDeg2Rad);
    Course c({{-30.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 12.0f, 12.0f * rise}}, Vec3(0.0f, 0.5f, -20.0f));
    const float z = 4.0f;
    c.pose().setPositionAndRotation(Vec3(0.0f, z * rise + 0.55f / std::cos(face.degrees * math::kDeg2Rad), z),
                                    math::fromEuler(Vec3(-face.degrees, 0.0f, 0.0f)));
    bool grounded = false, crashed = false;
    for (int i = 0; i < 90 && !crashed; ++i) {
      c.world.frames(1);
      grounded = grounded || (c.model().front.grounded && c.model().rear.grounded);
      crashed = c.model().crashed;
    }
    EXPECT_TRUE(grounded) << "on its wheels on the face";
    EXPECT_EQ(crashed, face.down);
  }
}

struct Jump {
  const char* name;
  Course::Piece landing;  // beyond the gap; the flat ground beyond it is at its end's height
};

// Off the foot of a long steep slope, over a kicker and far through the air at speed: the bike
// lands upright and rides on, on flat ground and on a steep downslope alike.
TEST(FastRide, BigJumpLandsUprightAndRidesOn) {
  const float foot = 30.0f / std::tan(25.0f * math::kDeg2Rad), lip = foot + 32.0f;
  for (const Jump& j : {Jump{"flat landing", {lip + 15.0f, 0.0f, lip + 60.0f, 0.0f}},
                        Jump{"downslope landing", {lip + 8.0f, 3.0f, lip + 50.0f, -12.0f}}}) {
    SCOPED_TRACE(j.name);
    Course c({{-30.0f, 30.0f, 0.0f, 30.0f}, {0.0f, 30.0f, foot, 0.0f}, {foot, 0.0f, foot + 20.0f, 0.0f},
              {foot + 20.0f, 0.0f, lip, 3.0f}, j.landing,
              {j.landing.z1, j.landing.y1, j.landing.z1 + 300.0f, j.landing.y1}},
             Vec3(0.0f, 30.0f, -20.0f));
    c.hub->Vertical = kFullPedal;
    float air = 0.0f, lean = 0.0f, landedAt = -1.0f, atLip = 0.0f;
    bool crashed = false;
    while (Time::time() < 30.0f && (landedAt < 0.0f || Time::time() < landedAt + 3.0f)) {
      c.world.frames(1);
      crashed = crashed || c.model().crashed;
      if (c.z() < lip) {
        atLip = c.model().bikeSpeed;
        continue;
      }
      air = std::max(air, c.model().airTime());
      if (landedAt < 0.0f && air > 0.5f && c.model().isGrounded()) landedAt = Time::time();
      if (landedAt > 0.0f && Time::time() > landedAt + 1.0f) lean = std::max(lean, c.lean());
    }
    EXPECT_GT(atLip, 60.0f) << "km/h off the lip";
    EXPECT_GT(air, 1.0f) << "seconds in the air";
    EXPECT_FALSE(crashed);
    EXPECT_LT(lean, 3.0f) << "degrees of lean from a second after the landing";
    EXPECT_NEAR(c.heading(), 0.0f, 2.0f);
    EXPECT_TRUE(c.model().front.grounded && c.model().rear.grounded);
  }
}

// Fast from flat ground onto a kicker laid on it (a wedge hull with a sharp leading edge, as the
// game's ramps are): the climb costs speed, the edge itself must not brake the bike. Rays on
// the hull near its edge can report normals far off its face, nearly a wall; the starts are
// spread over a step's travel so that the wheels sample the edge at different places.
TEST(FastRide, RidingOntoAKickerAtSpeedKeepsItsSpeed) {
  for (float kmh : {50.0f, 90.0f}) {
    float worst = 0.0f;
    for (int i = 0; i < 10; ++i) {
      Course c({{-30.0f, 0.0f, 200.0f, 0.0f}}, Vec3(0.0f, 0.0f, 0.04f * i), [](Runtime& rt) {
        auto& hull = rt.CreateObject("kicker").AddComponent<MeshCollider>();
        const float w = 4.0f, z0 = 40.0f, z1 = 50.0f, top = 1.2f;  // 7 degrees
        hull.vertices = {{-w, 0, z0}, {w, 0, z0}, {-w, 0, z1}, {w, 0, z1}, {-w, top, z1}, {w, top, z1}};
        hull.convex = true;
      });
      c.world.seconds(0.5);
      c.bike.body->setVelocity(Vec3(0.0f, 0.0f, kmh / 3.6f));
      ASSERT_TRUE(c.world.until([&] { return c.z() > 38.0f; }, 5.0));
      const float before = c.model().bikeSpeed;
      ASSERT_TRUE(c.world.until([&] { return c.z() > 43.0f; }, 5.0));
      worst = std::max(worst, before - c.model().bikeSpeed);
      EXPECT_FALSE(c.model().crashed);
    }
    // Climbing the first 0.5 m of the ramp takes about 2 km/h; the edge must add little.
    EXPECT_LT(worst, 3.0f) << "km/h lost at " << kmh << " km/h";
  }
}

}  // namespace
}  // namespace crank::test
