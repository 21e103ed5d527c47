/*
 * Turns level text into a live object tree and checks what each piece was given: colliders,
 * bodies, tags, trigger zones, switches and visible meshes. BuiltLevel carries the text through
 * the whole path of parsing, building in a scene and activating, and the tests then read the
 * result without riding on it. Single objects are reached by a path of names, whole branches by a
 * recursive walk. Section names, piece names and the names given to generated children are
 * therefore part of what is checked, and renaming one breaks the lookups.
 */
#include <gtest/gtest.h>

#include <functional>

#include "level/CheckpointFlag.h"
#include "level/LevelContentBuilder.h"
#include "level/LevelFileParser.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "riding/ObjectRotator.h"
#include "riding/PlayerHitterColliderActivator.h"
#include "riding/PropsCollision.h"
#include "riding/TrackPieces.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

// Two tests share this text, and their expected numbers are worked out from it. The ramp's length
// of 10, its runUp and its poseZone fix where its zones lie, the number of trigger volumes sets
// the lower bound on the volume count, and the mass "heavy" is of the wrong type on purpose, to
// reach the fallback. Change a value here together with the expectations that use it.
const char* kLevel = R"({
  "mode": "Career", "index": 1, "Objectives": [ { "Instruction": "Go", "FinishPoint": { "position": [0, 2, 90] } } ],
  "track": [
    { "name": "Road", "position": [0, -0.25, 40], "size": [8, 0.5, 100] },
    { "name": "Kicker", "shape": "Wedge", "position": [0, 1, 20], "size": [6, 2, 8] },
    { "name": "Wall", "position": [6, 2, 40], "size": [1, 4, 100], "params": { "wall": true } },
    { "name": "Windmill", "position": [-8, 3, 40], "size": [1, 6, 1], "params": { "rotateAxis": "Z", "rotateSpeed": 45 } }
  ],
  "checkpoints": [ { "position": [0, 2, 30], "respawn": { "position": [0, -1.5, 2] } },
                   { "position": [0, 2, 60], "respawn": { "position": [0, -1.5, 2] }, "params": { "delay": 5 } } ],
  "hazards": [ { "name": "Bar", "position": [0, 1, 50], "size": [6, 0.3, 0.3], "params": { "delay": 2.5 } } ],
  "props": [ { "name": "Crate", "position": [3, 0.5, 45], "params": { "mass": 12, "force": 4 } },
             { "name": "Odd", "position": [-3, 0.5, 45], "params": { "mass": "heavy" } } ],
  "stuntRamps": [ { "name": "Jump", "position": [0, 1.25, 60], "size": [6, 2.5, 10], "params": { "runUp": 6, "poseZone": 20 } } ],
  "failZones": [ { "name": "Pit", "position": [0, -3, 70], "size": [20, 1, 10] } ],
  "speedZones": [ { "name": "Strip", "position": [0, 1.5, 10], "size": [8, 3, 4] },
                  { "name": "StripEnd", "tag": "speedExit", "position": [0, 1.5, 16], "size": [8, 3, 1] } ],
  "decor": [ { "name": "BendSign", "position": [6, 1.9, 20], "rotation": [0, 90, -90], "size": [0.8, 0.08, 1.5],
               "material": "chevrons" } ]
})";

// Calls fn on the object itself first and then on its children, depth first, so the root passed in
// is visited too. The callers in these tests only read the objects they are shown.
void walk(GameObject& obj, const std::function<void(GameObject&)>& fn) {
  fn(obj);
  for (Transform* c : obj.transform().children()) walk(c->gameObject(), fn);
}

// The object at a path of names under `root` ("track/Road"), or null.
GameObject* findPath(GameObject& root, const std::string& path) {
  // Each round looks up one path segment below the object found so far. For "track/Road" the first
  // slash is at 5, so "track" is found and from becomes 6; no further slash exists, so min() gives
  // the length 10, "Road" is found, and from becomes 11, which ends the loop. A segment that isn't
  // found makes t null, which ends it as well.
  Transform* t = &root.transform();
  for (size_t from = 0; t && from <= path.size();) {
    const size_t slash = std::min(path.find('/', from), path.size());
    t = t->find(path.substr(from, slash - from));
    from = slash + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

// kLevel built, dressed and woken, as the level being played.
struct BuiltLevel {
  test::TestWorld world;
  LevelDefinition def;
  // Points into the scene that world holds, so it may be used only while this BuiltLevel is alive.
  GameObject* root = nullptr;
  explicit BuiltLevel(const char* text = kLevel) {
    // Installed before the level is built, so that the pieces made below get their riding parts.
    TrackPieces::install();
    LevelParse parsed = LevelFileParser::parseText(text, "test.json");
    // A failed parse is reported with its message; the ASSERT macros return from the enclosing
    // function and can't be used in a constructor.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    def = *parsed.level;
    world.load("s", [&](Runtime& rt) {
      root = LevelContentBuilder::build(rt, def).LevelObject.get();
      // Activated within the load callback, so the tree is already live when a test gets hold of
      // it.
      root->SetActive(true);
    });
  }
};

// Goes through the sections one by one, comparing each piece with its entry in kLevel: plain boxes
// are solid, a wedge gets a convex mesh, and checkpoints, fail zones and finish points become
// triggers.
TEST(TrackPieces, LevelPiecesGetTheCollidersBodiesAndZonesTheirSectionsAndParamsAskFor) {
  BuiltLevel level;
  test::TestWorld& world = level.world;
  GameObject* root = level.root;
  // A missing path is recorded as a failure and the root is returned in its place, so the caller
  // still holds a valid reference and the message names the path.
  auto find = [&](const char* path) -> GameObject& {
    GameObject* at = findPath(*root, path);
    EXPECT_NE(at, nullptr) << path;
    return at ? *at : *root;
  };

  auto* road = find("track/Road").GetComponent<BoxCollider>();
  ASSERT_NE(road, nullptr);
  EXPECT_FALSE(road->isTrigger);
  EXPECT_EQ(road->size, Vec3(8, 0.5f, 100));
  auto* kicker = find("track/Kicker").GetComponent<MeshCollider>();
  ASSERT_NE(kicker, nullptr);
  EXPECT_TRUE(kicker->convex);
  // A wedge is a triangular prism: two triangular ends with three corners each.
  EXPECT_EQ(kicker->vertices.size(), 6u);
  EXPECT_EQ(find("track/Wall").layer(), TrackPieces::kWallLayer);
  auto* windmill = find("track/Windmill").GetComponent<ObjectRotator>();
  ASSERT_NE(windmill, nullptr);
  EXPECT_EQ(windmill->RotateAxis, Axis::Z);
  EXPECT_FLOAT_EQ(windmill->RotarSpeed, 45.0f);

  EXPECT_TRUE(find("checkpoints/CheckPoint_1/Volume").GetComponent<BoxCollider>()->isTrigger);
  // The position among the children matters, not just the name: the track component takes the
  // respawn pose from the holder's second child, so a generated switch must not push the marker
  // out of index 1.
  EXPECT_EQ(find("checkpoints/CheckPoint_2").transform().child(1).gameObject().name(), "RespawnPoint")
      << "a delayed checkpoint keeps its marker second";
  EXPECT_NE(find("checkpoints/Volume_Switch").GetComponent<PlayerHitterColliderActivator>(), nullptr);
  EXPECT_TRUE(find("failZones/Pit").GetComponent<BoxCollider>()->isTrigger);
  EXPECT_TRUE(find("FinishPoints/FinishPoint_1").GetComponent<BoxCollider>()->isTrigger);

  GameObject& bar = find("hazards/Bar");
  EXPECT_EQ(bar.tag(), "hitProps");
  EXPECT_FALSE(bar.activeSelf()) << "switched on by its delay";
  auto* sw = find("hazards/Bar_Switch").GetComponent<PlayerHitterColliderActivator>();
  ASSERT_NE(sw, nullptr);
  // The switch is a separate object beside the bar. It has to be, since the bar itself starts
  // inactive, and it holds a reference to the bar along with the delay from params.
  EXPECT_EQ(sw->hitterObj.get(), &bar);
  EXPECT_FLOAT_EQ(sw->delay, 2.5f);

  GameObject& crate = find("props/Crate");
  EXPECT_FLOAT_EQ(crate.GetComponent<Rigidbody>()->mass, 12.0f);
  EXPECT_FLOAT_EQ(crate.GetComponent<PropsCollision>()->force, 4.0f);
  // A parameter of the wrong type doesn't fail the level: the crate gets the default mass and the
  // log names both the piece and the parameter.
  EXPECT_FLOAT_EQ(find("props/Odd").GetComponent<Rigidbody>()->mass, TrackPieces::kDefaultPropMass);
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Track piece 'Odd': params.mass should be a number"));

  struct Zone {
    const char* name;
    const char* tag;
    float z;  // along the ramp, from its centre
  };
  // The ramp is 10 long, so its ends lie at -5 and 5 from its centre. A run-up of 6 that ends at
  // the foot has its centre half its length further out, at -5 - 3 = -8. The pose ends 20 beyond
  // the far end, at 5 + 20 = 25, and the lip sits just past the edge at 5.6.
  for (Zone z : {Zone{"RunUp", "triggerEnter", -5.0f - 3.0f}, Zone{"Lip", "triggerExit", 5.6f},
                 Zone{"PoseEnd", "AnimExit", 5.0f + 20.0f}}) {
    GameObject& zone = find((std::string("stuntRamps/Jump/") + z.name).c_str());
    EXPECT_EQ(zone.tag(), z.tag);
    EXPECT_TRUE(zone.GetComponent<BoxCollider>()->isTrigger) << z.name;
    EXPECT_FLOAT_EQ(zone.transform().localPosition().z, z.z) << z.name;
  }
}

// A ramp that lists its own run-up, lip and pose-end keeps exactly those: the zones are not
// ramps themselves, so none of them sprouts a second lip (each lip starts slow motion).
TEST(TrackPieces, ARampWithItsOwnZonesHasOneLip) {
  BuiltLevel level(R"({
    "mode": "MegaRamp", "index": 1, "Objectives": [ { "Instruction": "Go", "FinishPoint": { "position": [0, 2, 90] } } ],
    "stuntRamps": [ { "name": "Kicker", "position": [0, 1.25, 60], "size": [6, 2.5, 10], "children": [
      { "name": "RunUp", "tag": "triggerEnter", "trigger": true, "position": [0, 0, -12], "size": [8, 3, 14] },
      { "name": "RampExit", "tag": "triggerExit", "trigger": true, "position": [0, 2, 5.6], "size": [8, 3, 1] },
      { "name": "PoseEnd", "tag": "AnimExit", "trigger": true, "position": [0, 3, 30], "size": [12, 12, 1] } ] } ]
  })");
  // Counting over the whole tree also catches zones generated below the listed children, which a
  // lookup by path would miss.
  int lips = 0, zones = 0;
  walk(*level.root, [&](GameObject& o) {
    if (o.tag() == "triggerExit") ++lips;
    if (o.tag() == "triggerEnter" || o.tag() == "triggerExit" || o.tag() == "AnimExit") ++zones;
  });
  EXPECT_EQ(lips, 1);
  EXPECT_EQ(zones, 3);
}

// Triggers are found by their collider and must have no renderer; the pieces that mark them for
// the player are checked the other way round, for a renderer and no collider.
TEST(TrackPieces, NoVolumeIsDrawnAndWhatStandsForThemHasNoCollider) {
  BuiltLevel level;
  GameObject* root = level.root;
  int volumes = 0;
  walk(*root, [&](GameObject& o) {
    auto* box = o.GetComponent<BoxCollider>();
    if (box && box->isTrigger) {
      ++volumes;
      EXPECT_EQ(o.GetComponent<MeshRenderer>(), nullptr) << o.name() << " is a volume and is drawn";
    }
  });
  // A lower bound, 1 + 2 + 1 + 2 + 3 = 9, so that the check above can't pass by finding no
  // volumes, while further triggers may be added.
  EXPECT_GE(volumes, 9);  // finish, 2 checkpoints, pit, 2 speed zones, 3 ramp zones

  auto findIn = [&](const std::string& path) { return findPath(*root, path); };
  struct Marker {
    const char* path;
    const char* material;
  };
  for (Marker m : {Marker{"FinishPoints/FinishPoint_1/GateBanner", "stripes"},
                   Marker{"FinishPoints/FinishPoint_1/GatePostLeft", "metal"},
                   Marker{"speedZones/Strip/Chevrons", "chevrons"}, Marker{"failZones/Pit/WaterSurface", "water"},
                   Marker{"track/Road", "asphalt"}, Marker{"stuntRamps/Jump", "planks"},
                   Marker{"decor/BendSign", "chevrons"}}) {
    GameObject* o = findIn(m.path);
    ASSERT_NE(o, nullptr) << m.path;
    ASSERT_NE(o->GetComponent<MeshRenderer>(), nullptr) << m.path;
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->material, m.material) << m.path;
    EXPECT_EQ(o->GetComponent<MeshRenderer>()->color.a, 1.0f) << m.path << " is drawn opaque";
  }
  EXPECT_EQ(findIn("speedZones/StripEnd/Chevrons"), nullptr) << "only the strip itself is painted";
  // The gate's banner wears the finish point's colour.
  const Color finish = level.def.objectives[0].finishPoint->color;
  // Only red, green and blue are taken over from the finish point; alpha is set to 1, because the
  // banner has to be opaque whatever alpha the definition carries.
  const Color banner = findIn("FinishPoints/FinishPoint_1/GateBanner")->GetComponent<MeshRenderer>()->color;
  EXPECT_EQ(Color(finish.r, finish.g, finish.b, 1.0f), banner);
  // The flags stand beside the checkpoint in its section, not in its holder, which retires.
  GameObject* flags = findIn("checkpoints/CheckPoint_1_Flags");
  ASSERT_NE(flags, nullptr);
  EXPECT_NE(flags->GetComponent<CheckpointFlag>(), nullptr);
  // Signs and other dressing are only looked at.
  for (const char* holder : {"FinishPoints", "speedZones", "failZones", "checkpoints/CheckPoint_1_Flags", "decor"})
    walk(*findIn(holder), [&](GameObject& o) {
      // Trigger volumes in these holders do have colliders but no renderer, so they pass by this
      // check. What it rules out is a drawn post, sign or flag that the bike could run into.
      if (o.GetComponent<MeshRenderer>()) {
        EXPECT_EQ(o.GetComponent<Collider>(), nullptr) << o.name();
      }
    });
}

}  // namespace
}  // namespace crank
