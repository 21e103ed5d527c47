/*
 * Covers what a level shows and moves besides the bike's own riding: the backdrop, a spinning prop
 * and a hazard that appears late. Each test fills a TestWorld in the load callback, lets frames
 * run and reads transforms and active flags back. The backdrop test goes from JSON text through
 * the parser to a LevelDefinition, attaches the scenery to an inactive root and then activates it,
 * since building waits for that. The other two set their component's public fields before the
 * first frame, because the values have to be in place when it starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "level/LevelFileParser.h"
#include "level/LevelScenery.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "riding/ObjectRotator.h"
#include "riding/PlayerHitterColliderActivator.h"
#include "riding/TrackPieces.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// Calls fn on an object before reading its children, then descends depth first, so the root itself
// is included.
void walk(GameObject& obj, const std::function<void(GameObject&)>& fn) {
  fn(obj);
  for (Transform* c : obj.transform().children()) walk(c->gameObject(), fn);
}

// A level floating on water, like the generated ones, in the given look.
LevelDefinition waterLevel(const char* look) {
  // The raw string is cut in two so the look's name can be spliced in. The water box is centred at
  // y -2.2 and 2 high, so its surface lies at -1.2, below the road's top at 0.
  const std::string text = std::string(R"({ "mode": "Career", "index": 5, "environment": ")") + look + R"(",
    "Objectives": [ { "FinishPoint": { "position": [0, 2, 150], "size": [10, 4, 1] } } ],
    "track": [ { "position": [0, -0.25, 75], "size": [8, 0.5, 170] } ],
    "failZones": [ { "name": "Water", "position": [-10, -2.2, 80], "size": [80, 2, 240], "color": [0.1, 0.4, 0.7, 0.8] } ] })";
  LevelParse p = LevelFileParser::parseText(text, "look.json");
  // ASSERT macros need a void function, so a parse error is reported with EXPECT here.
  EXPECT_TRUE(p.ok()) << p.error;
  return *p.level;
}

TEST(LevelScenery, EveryLookRunsTheGroundToTheHorizonKeepsOffTheTrackAndHasNoColliders) {
  for (LevelEnvironment look : kAllEnvironments) {
    const std::string name = environmentName(look);
    test::TestWorld world;
    const LevelDefinition def = waterLevel(name.c_str());
    GameObject* root = nullptr;
    LevelScenery* scenery = nullptr;
    world.load("s", [&](Runtime& rt) {
      root = &rt.CreateObject("Level_5");
      // Switched off before attach, so that the test can tell attaching from building.
      root->SetActive(false);
      scenery = &LevelScenery::attach(*root, def);
    });
    EXPECT_EQ(scenery->built(), nullptr) << name << ": a level that is not played builds nothing";
    root->SetActive(true);
    ASSERT_NE(scenery->built(), nullptr) << name;
    const SceneryArea& a = scenery->area;
    // The floor is the top of the water volume: -2.2 + 2 / 2 = -1.2.
    EXPECT_FLOAT_EQ(a.floor, -1.2f) << name;
    EXPECT_TRUE(a.floorIsWater) << name;

    struct Rect {
      float x0, x1, z0, z1;
    };
    // Footprints in x and z, taken from position and mesh size alone; rotation and scale are not
    // considered.
    std::vector<Rect> ground;
    int shapes = 0;
    walk(*scenery->built(), [&](GameObject& o) {
      EXPECT_EQ(o.GetComponent<Collider>(), nullptr) << name << ": " << o.name() << " has a collider";
      auto* mesh = o.GetComponent<MeshRenderer>();
      // Objects without a mesh have had their collider check by now but do not count as shapes.
      if (!mesh) return;
      ++shapes;
      const Vec3 p = o.transform().position();
      if (o.name() == "Ground") {
        ground.push_back({p.x - mesh->size.x / 2, p.x + mesh->size.x / 2, p.z - mesh->size.z / 2, p.z + mesh->size.z / 2});
        return;
      }
      // Clouds may hang over the level, so a cloud and the direct children of one skip the check
      // below. They are still counted in shapes.
      if (o.transform().parent()->gameObject().name() == "Cloud" || o.name() == "Cloud") return;
      const bool onTheLevel = p.x > a.minX && p.x < a.maxX && p.z > a.minZ && p.z < a.maxZ;
      // Tests the object's centre, not its extent.
      EXPECT_FALSE(onTheLevel) << name << ": " << o.name() << " stands on the level at " << p.x << ", " << p.z;
    });
    EXPECT_GT(shapes, 60) << name;
    // Outside the level's own water, every point out to far beyond the fog is covered.
    for (float x = -1500.0f; x <= 1500.0f; x += 100.0f)
      for (float z = -1500.0f; z <= 1500.0f; z += 100.0f) {
        // The comparisons are strict, so a sample exactly on the area's border still has to be
        // covered by ground.
        if (x > a.minX && x < a.maxX && z > a.minZ && z < a.maxZ) continue;
        const bool covered = std::any_of(ground.begin(), ground.end(), [&](const Rect& r) {
          return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
        });
        EXPECT_TRUE(covered) << name << ": the world ends at " << x << ", " << z;
      }
  }
}

// The rotator keeps its own angle from zero and writes it to one Euler component; the other two
// keep their starting values, as the Z case with 10 and 20 shows.
TEST(ObjectRotator, SpinsFromZeroAboutItsAxisAndWraps) {
  struct Case {
    Axis axis;
    Vec3 start;
    float speed;
    double seconds;
    Vec3 expectedEuler;
  };
  const Case cases[] = {
      {Axis::Y, {0, 45, 0}, 90, 1.0, {0, 90, 0}},        // starts at 0, not 45
      {Axis::Y, {0, 0, 0}, 90, 4.0, {0, 0, 0}},          // a full turn later back at about 0
      {Axis::Z, {10, 20, 0}, -90, 1.0, {10, 20, 270}},   // negative speed
      {static_cast<Axis>(7), {0, 0, 0}, 45, 1.0, {45, 0, 0}},  // unknown axis spins about X
  };
  for (const Case& c : cases) {
    test::TestWorld world{50.0f};
    ObjectRotator* r = nullptr;
    world.load("s", [&](Runtime& rt) {
      auto& o = rt.CreateObject("windmill");
      o.transform().setLocalEulerAngles(c.start);
      r = &o.AddComponent<ObjectRotator>();
      r->RotateAxis = c.axis;
      r->RotarSpeed = c.speed;
    });
    world.seconds(c.seconds);
    const Vec3 e = r->transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      // deltaAngle compares across the wrap, so 359.9 against 0 is a difference of 0.1. At speed
      // 90 and 50 frames a second one frame turns 1.8 degrees, so the 0.5 limit notices a single
      // missed or extra frame.
      const float d = std::fabs(math::deltaAngle(e[i], c.expectedEuler[i]));
      EXPECT_LT(d, 0.5f) << "axis " << static_cast<int>(c.axis) << " component " << i << ": " << e[i];
    }
    // The four-second case adds up to 360 degrees, so the stored angle has to wrap to stay below a
    // full turn.
    EXPECT_LT(std::fabs(r->angle()), 360.0f);
  }
}

TEST(PlayerHitterColliderActivator, ShowsTheHazardAfterItsDelayInGameTime) {
  for (float delay : {0.0f, 1.0f}) {
    test::TestWorld world{50.0f};
    GameObject* hazard = nullptr;
    world.load("s", [&](Runtime& rt) {
      hazard = &rt.CreateObject("hitter");
      hazard->SetActive(false);
      auto& a = rt.CreateObject("activator").AddComponent<PlayerHitterColliderActivator>();
      a.hitterObj = hazard;
      a.delay = delay;
    });
    world.frames(1);  // Start
    world.frames(1);
    // After two frames, 0.04 s, the zero delay has run out and the one-second delay has not.
    EXPECT_EQ(hazard->activeSelf(), delay == 0.0f) << delay;
    Time::setTimeScale(0.0f);
    world.seconds(3.0);
    EXPECT_EQ(hazard->activeSelf(), delay == 0.0f) << "the wait stops while paused";
    Time::setTimeScale(1.0f);
    // The 0.04 s from before the pause plus this second take the longer wait past 1 s; none of the
    // three paused seconds count.
    world.seconds(1.0);
    EXPECT_TRUE(hazard->activeSelf());
  }
}

}  // namespace
}  // namespace crank
