/*
 * Builds the scene objects of one level from its definition and fills the record that points at
 * them. Pieces go through one recursive routine that names, tags and places an object, gives it a
 * mesh or a marker, builds its children and then runs the hooks; checkpoints wrap that routine in
 * a holder of their own. The root is created first and switched off, and the start, sections,
 * finish points, items and tutorial are hung below it before scenery and road line are attached. A
 * plain definition can also be made from a bare level number, in the form the builder takes.
 */
#include "level/LevelContentBuilder.h"

#include "level/GameTutorial.h"
#include "level/LevelBuildHooks.h"
#include "level/LevelMarkers.h"
#include "level/LevelScenery.h"
#include "level/RoadLine.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/FocusHint.h"
#include "platform/widgets/WidgetFactory.h"

namespace crank {

namespace {

void place(GameObject& obj, const Vec3& position, const Vec3& rotation) {
  obj.transform().setLocalPosition(position);
  obj.transform().setLocalEulerAngles(rotation);
}

GameObject& holder(Runtime& rt, GameObject& parent, const std::string& name) {
  return rt.CreateObject(name, &parent.transform());
}

// The surface a piece gets when its file names none.
std::string defaultMaterial(const std::string& section) {
  if (section == "track") return "asphalt";
  if (section == "stuntRamps" || section == "props") return "planks";
  if (section == "hazards") return "metal";
  return "";
}

// Volumes are never drawn as boxes (a camera inside one would tint the whole screen); the
// ones a rider must see get a marker instead.
void addVolumeMarker(Runtime& rt, GameObject& obj, const LevelPiece& piece, const std::string& section) {
  // The order decides: a finish volume gets its gate even if its material is water. A volume that
  // matches no case stays undrawn, though its object still exists.
  if (section == "objectives")
    LevelMarkers::gate(rt, obj, piece);
  else if (section == "speedZones" && piece.tag == "triggerEnter")
    LevelMarkers::chevrons(rt, obj, piece);
  else if (section == "failZones" || piece.material == "water")
    LevelMarkers::waterSurface(rt, obj, piece);
}

void addMesh(GameObject& obj, const LevelPiece& piece, const std::string& section) {
  auto& mesh = obj.AddComponent<MeshRenderer>();
  mesh.shape = piece.shape;
  mesh.size = piece.size;
  mesh.color = piece.color;
  mesh.material = piece.material.empty() ? defaultMaterial(section) : piece.material;
}

// One piece and its children, each dressed by the hooks of the layers above.
GameObject& buildPiece(Runtime& rt, Transform& parent, const LevelPiece& piece, const std::string& fallbackName,
                       const std::string& section) {
  // The pose set below is local, so a child's position and rotation are relative to the piece that
  // holds it.
  GameObject& obj = rt.CreateObject(piece.name.empty() ? fallbackName : piece.name, &parent);
  obj.setTag(piece.tag);
  place(obj, piece.position, piece.rotation);
  // This case must come before the general trigger case, which would leave a sensed hazard without
  // a mesh.
  if (piece.visible && piece.trigger && section == "hazards") {
    // A hazard is a thing to steer round, however it is sensed: shown solid.
    LevelPiece solid = piece;
    // The change is made on a copy, so the hooks below still receive the piece with its own colour
    // and trigger flag.
    solid.color.a = 1.0f;
    addMesh(obj, solid, section);
  } else if (piece.visible && piece.trigger) {
    addVolumeMarker(rt, obj, piece, section);
  } else if (piece.visible) {
    addMesh(obj, piece, section);
  }
  // Unnamed children take their parent's final name plus a one-based number: the second child of
  // "track_1" becomes "track_1_2". They keep the section, and with it the default material.
  for (size_t i = 0; i < piece.children.size(); ++i)
    buildPiece(rt, obj.transform(), piece.children[i], obj.name() + "_" + std::to_string(i + 1), section);
  // Hooks run last, when the object has its pose, its look and its finished children, so a child's
  // hooks run before its parent's. Invisible pieces get them too.
  LevelBuildHooks::run(obj, piece, section);
  return obj;
}

void addSound(GameObject& obj, const char* clip) {
  auto& source = obj.AddComponent<AudioSource>();
  source.clip = {clip, 1.0f};
  source.playOnAwake = false;
}

// A checkpoint is a holder whose first child is the volume and whose second child marks
// where a revive puts the bike. Its flags stand beside it in the section.
void buildCheckpoint(Runtime& rt, GameObject& parent, const LevelPiece& piece, size_t i) {
  GameObject& cp = rt.CreateObject("CheckPoint_" + std::to_string(i + 1), &parent.transform());
  place(cp, piece.position, piece.rotation);
  // The holder already carries the checkpoint's pose, so the volume's own is zeroed. Otherwise it
  // would apply twice: an unrotated checkpoint at z = 40 would have its volume at z = 80.
  LevelPiece volume = piece;
  volume.position = Vec3(0.0f);
  volume.rotation = Vec3(0.0f);
  GameObject& v = buildPiece(rt, cp.transform(), volume, "Volume", "checkpoints");
  addSound(v, "checkpoint");
  GameObject& marker = rt.CreateObject("RespawnPoint", &cp.transform());
  // The respawn pose is relative to the checkpoint. Without one the marker gets a zero local pose,
  // which is the position and rotation of the checkpoint itself.
  const LevelPose respawn = piece.respawn.value_or(LevelPose{});
  place(marker, respawn.position, respawn.rotation);
  if (piece.visible) LevelMarkers::checkpointFlags(rt, parent.transform(), v, piece);
}

void buildTutorial(Runtime& rt, GameObject& root, const std::vector<std::string>& messages) {
  GameObject& obj = holder(rt, root, "Tutorial");
  auto& tutorial = obj.AddComponent<GameTutorial>();
  GameObject& panel =
      widgets::panel(rt, &obj.transform(), "MsgPanel", {390, 140, 500, 196}, {0.05f, 0.08f, 0.14f, 0.9f});
  widgets::onLayer(panel, ScreenLayer::Dialog);
  panel.SetActive(false);
  tutorial.MsgPanel = panel;
  for (size_t k = 0; k < messages.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    GameObject& msg = rt.CreateObject("Message_" + number, &panel.transform());
    widgets::label(rt, &msg.transform(), "Text", {405, 150, 470, 110}, messages[k], 26.0f);
    Button& ok = widgets::button(rt, &msg.transform(), "OkButton", {560, 272, 160, 52}, "OK",
                                 {0.16f, 0.55f, 0.95f, 1.0f});
    // The button passes the one-based number of its own message, so the first message sends "1".
    ok.onClick.addCall({"GameTutorial.ShowInstruction", {number}});
    FocusHint::on(ok).accept = true;
    widgets::label(rt, &msg.transform(), "KeysHint", {730, 272, 150, 52}, "Press Enter or tap OK", 16.0f,
                   {0.75f, 0.8f, 0.9f, 1.0f});
    msg.SetActive(false);
    tutorial.Instruction.emplace_back(msg);
  }
}

}  // namespace

Level_Data LevelContentBuilder::build(Runtime& rt, const LevelDefinition& def) {
  Level_Data data;
  GameObject& root = rt.CreateObject("Level_" + std::to_string(def.number()));
  // Done before anything is added below, so the objects are built under an inactive root.
  root.SetActive(false);
  data.LevelObject = root;
  data.isTimeBased = def.isTimeBased;
  data.Minutes = def.Minutes;
  data.Seconds = def.Seconds;
  data.GiveReward = def.GiveReward;
  data.RewardLevels = def.RewardLevels;
  data.Medals = def.medals;

  // The start has no mesh, but goes through the common routine so that the hooks see it as section
  // "start".
  LevelPiece start;
  start.name = "StartPoint";
  start.tag = "Untagged";
  start.visible = false;
  start.position = def.start.position;
  start.rotation = def.start.rotation;
  buildPiece(rt, root.transform(), start, "StartPoint", "start");

  for (const auto& section : def.sections) {
    GameObject& h = holder(rt, root, section.name);
    for (size_t i = 0; i < section.pieces.size(); ++i) {
      const LevelPiece& piece = section.pieces[i];
      if (section.name == "checkpoints") {
        buildCheckpoint(rt, h, piece, i);
        // The checkpoint has already built its volume; going on would build the piece a second
        // time.
        continue;
      }
      GameObject& obj = buildPiece(rt, h.transform(), piece, section.name + "_" + std::to_string(i + 1), section.name);
      // The sound goes on the prop itself, not on its children.
      if (section.name == "props") addSound(obj, "prop_hit");
    }
  }

  GameObject& finishes = holder(rt, root, "FinishPoints");
  for (size_t i = 0; i < def.objectives.size(); ++i) {
    const LevelObjective& o = def.objectives[i];
    Objectives_Info info;
    info.Instruction = o.instruction;
    if (o.finishPoint)
      info.FinishPoint = buildPiece(rt, finishes.transform(), *o.finishPoint, "FinishPoint_" + std::to_string(i + 1),
                                    "objectives");
    // Added even without a finish point, so objectives in the record keep the order and indices of
    // the definition.
    data.Objectives.push_back(std::move(info));
  }

  if (!def.items.empty()) {
    GameObject& items = holder(rt, root, "Items");
    for (size_t i = 0; i < def.items.size(); ++i) {
      const std::string number = std::to_string(i + 1);
      ItemSpawner spawner;
      // The item is built at its piece's own pose; the spawn pose goes on a separate object beside
      // it.
      spawner.Item = buildPiece(rt, items.transform(), def.items[i].piece, "Item_" + number, "items");
      GameObject& spawn = rt.CreateObject("ItemSpawn_" + number, &items.transform());
      place(spawn, def.items[i].spawnPoint.position, def.items[i].spawnPoint.rotation);
      spawner.SpawnPoint = spawn;
      data.Items.push_back(spawner);
    }
  }

  if (!def.tutorial.empty()) buildTutorial(rt, root, def.tutorial);
  LevelScenery::attach(root, def);
  RoadLine::attach(root, def);
  return data;
}

LevelDefinition LevelContentBuilder::standIn(int number) {
  LevelDefinition d;
  d.file = "(stand-in)";
  // Tested from the highest range down, with the index restarting at 1 in each mode: 55 is Career
  // 55, 60 is Mega Ramp 5 and 70 is Free Stunts 5.
  if (number > kCareerLevels + kMegaRampLevels) {
    d.mode = GameMode::FreeStunts;
    d.index = number - kCareerLevels - kMegaRampLevels;
  } else if (number > kCareerLevels) {
    d.mode = GameMode::MegaRamp;
    d.index = number - kCareerLevels;
  } else {
    d.mode = GameMode::Career;
    d.index = number;
  }
  d.title = "Practice Road";
  d.isTimeBased = true;
  d.Minutes = 2;
  d.GiveReward = true;
  d.RewardLevels = {{0, 100, {{RewardTypes::Coins, 100}}}};
  d.start.position = {0, 0.5f, 0};

  LevelSection track{"track", {}};
  LevelPiece ground;
  ground.name = "Road";
  ground.tag = "Track";
  // Positions are box centres: 300 long about z = 140, the road runs from z = -10 to 290, and its
  // top lies at y = -0.25 + 0.25 = 0, half a unit below the start.
  ground.position = {0, -0.25f, 140};
  ground.size = {10, 0.5f, 300};
  ground.color = {0.42f, 0.44f, 0.47f, 1.0f};
  track.pieces.push_back(ground);
  d.sections.push_back(track);

  LevelPiece finish;
  finish.tag = "FinishPoint";
  finish.trigger = true;
  // The volume spans the road's full width and stands on its surface, from y = 0 to 4, with about
  // 40 units of road left behind it.
  finish.position = {0, 2, 250};
  finish.size = {10, 4, 1};
  finish.color = {1.0f, 0.85f, 0.1f, 0.45f};
  d.objectives.push_back({std::string("Ride to the finish line"), finish});
  return d;
}

}  // namespace crank
