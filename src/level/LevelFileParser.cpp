/*
 * Turns the JSON text of one level into a LevelDefinition, checking each value as it is read.
 * parseFile gets the bytes and hands them to parseText, which parses the JSON and calls level();
 * that walks the root object through small readers, each given a value and the path to it. The
 * first reader to find a fault throws a FieldError, which parseText turns into the single error
 * line. One PieceCount is passed by reference through the whole walk, so finish points, items and
 * sections draw on the same limit. The collider check comes last, on the filled-in definition.
 */
#include "level/LevelFileParser.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "level/LevelColliders.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/SafeFile.h"

namespace crank {

namespace {

using Json = nlohmann::json;

// Thrown only inside this file and caught by parseText: the first bad field ends the parse.
struct FieldError {
  // Where the fault is, built up by at() on the way down, such as "Items[2].SpawnPoint".
  std::string path;
  std::string what;
};

// The values a piece starts from before its own fields are read. An entry that gives no shape or
// size means a box of 1 x 1 x 1.
struct PieceDefaults {
  std::string tag;
  bool trigger;
  bool visible;
  Color color;
  MeshShape shape = MeshShape::Box;
  Vec3 size{1.0f};
};

// The keys must cover every name in sectionNames(): level() looks them up with map::at, and the
// std::out_of_range from a missing one is not a FieldError, so parseText would not catch it.
const std::map<std::string, PieceDefaults>& sectionDefaults() {
  static const std::map<std::string, PieceDefaults> d{
      {"track", {"Track", false, true, {0.42f, 0.44f, 0.47f, 1.0f}}},
      {"checkpoints", {"CheckPoint", true, true, {0.2f, 0.6f, 1.0f, 0.35f}, MeshShape::Box, {8, 4, 0.5f}}},
      {"failZones", {"GameFail", true, true, {0.9f, 0.15f, 0.1f, 0.35f}}},
      {"hazards", {"hitProps", false, true, {0.85f, 0.2f, 0.15f, 1.0f}}},
      {"props", {"Props", false, true, {0.7f, 0.5f, 0.3f, 1.0f}}},
      {"stuntRamps", {"Track", false, true, {0.95f, 0.6f, 0.1f, 1.0f}, MeshShape::Wedge}},
      {"slopes", {"SlopeEnter", true, false, {1.0f, 1.0f, 1.0f, 0.2f}}},
      {"speedZones", {"triggerEnter", true, true, {0.2f, 0.9f, 0.3f, 0.3f}}},
      {"decor", {"Untagged", false, true, {0.9f, 0.9f, 0.92f, 1.0f}}},
  };
  return d;
}

// Finish points and items are not named sections, so level() passes these defaults to piece()
// directly instead of looking them up.
const PieceDefaults kFinishPoint{"FinishPoint", true, true, {1.0f, 0.85f, 0.1f, 0.45f}, MeshShape::Box, {6, 4, 1}};
const PieceDefaults kItem{"Untagged", false, true, {0.9f, 0.9f, 0.9f, 1.0f}};

// Paths grow one step at a time: at("Objectives", 1) gives "Objectives[1]", and adding
// "FinishPoint" gives "Objectives[1].FinishPoint". An empty path gives the bare key, without a
// leading dot.
std::string at(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string at(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Refuses misspelt fields, which would otherwise be ignored and leave a default in place
// unnoticed. "comment" is accepted in every object checked here, whatever its value. The caller
// must have made sure that obj is an object, since iterators over other JSON values have no keys.
void checkKeys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = it.key() == "comment";
    for (const char* a : allowed) known = known || it.key() == a;
    if (!known) throw FieldError{at(path, it.key()), "unknown field"};
  }
}

// Returns the same reference it was given, so a caller can check and use a value in one
// expression; nothing is copied, and the result lives only as long as the parsed root.
const Json& object(const Json& j, const std::string& path) {
  if (!j.is_object()) throw FieldError{path, "expected an object"};
  return j;
}

const Json& array(const Json& j, const std::string& path) {
  if (!j.is_array()) throw FieldError{path, "expected an array"};
  return j;
}

// Both bounds are inclusive. 3.0 is refused, because JSON numbers with a decimal point are stored
// as floating point even when they are whole.
int integer(const Json& j, const std::string& path, int lo, int hi) {
  if (!j.is_number_integer()) throw FieldError{path, "expected a whole number"};
  // Read wide and compared before narrowing: 5000000000 must fail the range check, not be cut down
  // to some int that happens to pass.
  const auto v = j.get<long long>();
  if (v < lo || v > hi)
    throw FieldError{path, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi)};
  return static_cast<int>(v);
}

bool boolean(const Json& j, const std::string& path) {
  if (!j.is_boolean()) throw FieldError{path, "expected true or false"};
  return j.get<bool>();
}

std::string text(const Json& j, const std::string& path) {
  if (!j.is_string()) throw FieldError{path, "expected a text"};
  return j.get<std::string>();
}

// Accepts whole numbers and fractions alike. The limit is applied to the double, so the narrowed
// float is finite and at most a million in size.
float number(const Json& j, const std::string& path) {
  if (!j.is_number()) throw FieldError{path, "expected a number"};
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e6) throw FieldError{path, "expected a number within +-1000000"};
  return static_cast<float>(v);
}

// A wrong length is reported against the whole field, a bad entry against its own index, such as
// "position[1]".
Vec3 vec3(const Json& j, const std::string& path) {
  if (!j.is_array() || j.size() != 3) throw FieldError{path, "expected 3 numbers"};
  return {number(j[0], at(path, 0)), number(j[1], at(path, 1)), number(j[2], at(path, 2))};
}

// Zero is refused as well as negative sizes, so even a flat piece needs some thickness on each
// axis.
Vec3 size3(const Json& j, const std::string& path) {
  const Vec3 v = vec3(j, path);
  if (v.x <= 0 || v.y <= 0 || v.z <= 0) throw FieldError{path, "expected 3 numbers above 0"};
  return v;
}

// With three numbers the alpha is 1, not the alpha of the section's default: a checkpoint given
// [1, 0, 0] becomes opaque, although a checkpoint without a color has alpha 0.35.
Color color(const Json& j, const std::string& path) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError{path, "expected 3 or 4 numbers from 0 to 1"};
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    c[i] = number(j[i], at(path, i));
    if (c[i] < 0.0f || c[i] > 1.0f) throw FieldError{at(path, i), "expected a number from 0 to 1"};
  }
  return {c[0], c[1], c[2], c[3]};
}

// Names must match exactly, capitals included: "box" is refused. A new shape needs an entry in the
// table and a mention in the message.
MeshShape shape(const Json& j, const std::string& path) {
  static const std::pair<const char*, MeshShape> names[] = {
      {"Box", MeshShape::Box},       {"Wedge", MeshShape::Wedge},     {"Cylinder", MeshShape::Cylinder},
      {"Sphere", MeshShape::Sphere}, {"Capsule", MeshShape::Capsule}, {"Plane", MeshShape::Plane}};
  const std::string s = text(j, path);
  for (auto& [n, v] : names)
    if (s == n) return v;
  throw FieldError{path, "expected one of Box, Wedge, Cylinder, Sphere, Capsule, Plane"};
}

// Both fields are optional; one left out keeps the value LevelPose starts with, so an empty object
// is a valid pose.
LevelPose pose(const Json& j, const std::string& path) {
  object(j, path);
  checkKeys(j, path, {"position", "rotation"});
  LevelPose p;
  if (j.contains("position")) p.position = vec3(j["position"], at(path, "position"));
  if (j.contains("rotation")) p.rotation = vec3(j["rotation"], at(path, "rotation"));
  return p;
}

// Pieces read so far from this file: every piece becomes a scene object with a collider, so a
// file of many small pieces would cost far more memory than its size suggests.
struct PieceCount {
  int pieces = 0;
};

// Reads one piece and, by calling itself, its children. The caller passes depth 1 for a top piece
// and the defaults of the place it stands in. extraKeys names fields that the caller reads itself;
// it is not handed on to children, so a "SpawnPoint" is accepted on an item but refused on a child
// of that item.
LevelPiece piece(const Json& j, const std::string& path, const PieceDefaults& d, int depth, PieceCount& count,
                 std::initializer_list<const char*> extraKeys = {}) {
  object(j, path);
  // Counted before any field is read, parents ahead of their children, so the walk stops at piece
  // 4001 instead of building the rest first.
  if (++count.pieces > LevelFileParser::kMaxPieces)
    throw FieldError{path, "more than " + std::to_string(LevelFileParser::kMaxPieces) + " pieces in one level"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = it.key() == "comment";
    for (const char* k : {"name", "tag", "shape", "position", "rotation", "size", "color", "material",
                          "visible", "trigger", "respawn", "children", "params"})
      known = known || it.key() == k;
    for (const char* k : extraKeys) known = known || it.key() == k;
    if (!known) throw FieldError{at(path, it.key()), "unknown field"};
  }
  LevelPiece p;
  // Defaults go in first and the fields present in the file then overwrite them; reversing the
  // order would wipe out what the file says.
  p.tag = d.tag;
  p.trigger = d.trigger;
  p.visible = d.visible;
  p.color = d.color;
  p.shape = d.shape;
  p.size = d.size;
  if (j.contains("name")) p.name = text(j["name"], at(path, "name"));
  if (j.contains("tag")) p.tag = text(j["tag"], at(path, "tag"));
  if (j.contains("shape")) p.shape = shape(j["shape"], at(path, "shape"));
  if (j.contains("position")) p.position = vec3(j["position"], at(path, "position"));
  if (j.contains("rotation")) p.rotation = vec3(j["rotation"], at(path, "rotation"));
  if (j.contains("size")) p.size = size3(j["size"], at(path, "size"));
  if (j.contains("color")) p.color = color(j["color"], at(path, "color"));
  if (j.contains("material")) p.material = text(j["material"], at(path, "material"));
  if (j.contains("visible")) p.visible = boolean(j["visible"], at(path, "visible"));
  if (j.contains("trigger")) p.trigger = boolean(j["trigger"], at(path, "trigger"));
  if (j.contains("respawn")) p.respawn = pose(j["respawn"], at(path, "respawn"));
  // Only checked to be an object; the keys inside are kept as they are and not compared with any
  // list here.
  if (j.contains("params")) p.params = object(j["params"], at(path, "params"));
  if (j.contains("children")) {
    const std::string cpath = at(path, "children");
    const Json& children = array(j["children"], cpath);
    // Bounds the recursion. A top piece has depth 1, so a piece at depth 8 may not have children,
    // though an empty "children" array is still accepted there.
    if (!children.empty() && depth >= LevelFileParser::kMaxPieceDepth)
      throw FieldError{cpath, "pieces nest deeper than " + std::to_string(LevelFileParser::kMaxPieceDepth) + " levels"};
    // Children start from the same defaults as their parent, not from the parent's own values: a
    // child of a red track piece is track grey unless it has its own color.
    for (size_t i = 0; i < children.size(); ++i) p.children.push_back(piece(children[i], at(cpath, i), d, depth + 1, count));
  }
  return p;
}

GameMode mode(const Json& j, const std::string& path) {
  const std::string s = text(j, path);
  if (s == "Career") return GameMode::Career;
  if (s == "MegaRamp") return GameMode::MegaRamp;
  if (s == "FreeStunts") return GameMode::FreeStunts;
  throw FieldError{path, "expected Career, MegaRamp or FreeStunts"};
}

// The accepted spellings come from environmentName(), but the message lists them by hand, so a new
// environment has to be added there too.
LevelEnvironment environment(const Json& j, const std::string& path) {
  const std::string s = text(j, path);
  for (LevelEnvironment e : kAllEnvironments)
    if (s == environmentName(e)) return e;
  throw FieldError{path, "expected Park, Forest, Desert, Harbour or City"};
}

// All three fields are required, though "RewardInfo" may be an empty array.
Reward_Data band(const Json& j, const std::string& path) {
  object(j, path);
  checkKeys(j, path, {"MinTime", "MaxTime", "RewardInfo"});
  for (const char* required : {"MinTime", "MaxTime", "RewardInfo"})
    if (!j.contains(required)) throw FieldError{at(path, required), "missing"};
  Reward_Data b;
  b.MinTime = integer(j["MinTime"], at(path, "MinTime"), 0, 100);
  b.MaxTime = integer(j["MaxTime"], at(path, "MaxTime"), 0, 100);
  // Equal ends are allowed: 40 to 40 passes, 40 to 30 is refused.
  if (b.MaxTime < b.MinTime) throw FieldError{at(path, "MaxTime"), "is below MinTime: the band can never pay"};
  const std::string ipath = at(path, "RewardInfo");
  const Json& infos = array(j["RewardInfo"], ipath);
  for (size_t i = 0; i < infos.size(); ++i) {
    const std::string epath = at(ipath, i);
    const Json& e = object(infos[i], epath);
    checkKeys(e, epath, {"RewardType", "RewardAmount"});
    Reward_Info info;
    // An entry without a type keeps the one Reward_Info starts with; the amount has no such
    // fallback and must be given.
    if (e.contains("RewardType")) {
      const std::string t = text(e["RewardType"], at(epath, "RewardType"));
      if (t == "Coins")
        info.RewardType = RewardTypes::Coins;
      else if (t == "Other")
        info.RewardType = RewardTypes::Other;
      else
        throw FieldError{at(epath, "RewardType"), "expected Coins or Other"};
    }
    if (!e.contains("RewardAmount")) throw FieldError{at(epath, "RewardAmount"), "missing"};
    info.RewardAmount = integer(e["RewardAmount"], at(epath, "RewardAmount"), 0, 1000000);
    b.RewardInfo.push_back(info);
  }
  return b;
}

// "medalTimes": seconds, gold the fastest; "medalScores": points, gold the highest.
MedalTargets medals(const Json& j, const std::string& path, bool byScore) {
  object(j, path);
  checkKeys(j, path, {"gold", "silver", "bronze"});
  MedalTargets m;
  m.byScore = byScore;
  // Pairs each key with the member it fills, so the three medals go through the same checks. All
  // three are required.
  for (auto [name, field] : {std::pair{"gold", &m.gold}, std::pair{"silver", &m.silver},
                             std::pair{"bronze", &m.bronze}}) {
    if (!j.contains(name)) throw FieldError{at(path, name), "missing"};
    *field = number(j[name], at(path, name));
    // Zero is a valid score but not a valid time.
    if (*field < 0.0 || (!byScore && *field == 0.0))
      throw FieldError{at(path, name),
                       byScore ? "expected a score of 0 or more" : "expected a time above 0"};
  }
  // Ties pass in both directions. Times of 30, 30 and 45 are in order; 30, 25 and 45 are not,
  // because gold would be slower than silver.
  const bool ordered = byScore ? m.gold >= m.silver && m.silver >= m.bronze
                               : m.gold <= m.silver && m.silver <= m.bronze;
  if (!ordered)
    throw FieldError{
        path, byScore ? "expected gold >= silver >= bronze" : "expected gold <= silver <= bronze"};
  return m;
}

// Reads the root object. Unknown keys are reported first, then missing required ones, then faults
// in the values in the order read below, so a file with several faults shows just the first of
// these.
LevelDefinition level(const Json& root) {
  object(root, "(top)");
  std::vector<const char*> keys{
      "mode",       "index",      "title",        "environment", "isTimeBased", "Minutes",
      "Seconds",    "GiveReward", "RewardLevels", "medalTimes",  "medalScores", "start",
      "Objectives", "Items",      "tutorial",     "route",       "comment"};
  // The stored pointers stay valid because sectionNames() returns a static vector that is never
  // changed.
  for (auto& s : LevelFileParser::sectionNames()) keys.push_back(s.c_str());
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) throw FieldError{it.key(), "unknown field"};
  }
  for (const char* required : {"mode", "index", "Objectives"})
    if (!root.contains(required)) throw FieldError{required, "missing"};

  LevelDefinition d;
  PieceCount count;
  // The mode has to be read before the index, since it decides how high the index may go.
  d.mode = mode(root["mode"], "mode");
  const int maxIndex = d.mode == GameMode::Career     ? kCareerLevels
                       : d.mode == GameMode::MegaRamp ? kMegaRampLevels
                                                      : LevelFileParser::kMaxFreeStuntsLevels;
  d.index = integer(root["index"], "index", 1, maxIndex);
  if (root.contains("title")) d.title = text(root["title"], "title");
  if (root.contains("environment")) d.environment = environment(root["environment"], "environment");
  if (root.contains("isTimeBased")) d.isTimeBased = boolean(root["isTimeBased"], "isTimeBased");
  // The two limits are applied separately and Seconds may pass 59, so 1 minute and 90 seconds is
  // accepted as written.
  if (root.contains("Minutes")) d.Minutes = integer(root["Minutes"], "Minutes", 0, 600);
  if (root.contains("Seconds")) d.Seconds = integer(root["Seconds"], "Seconds", 0, 3599);
  // A clock that starts at 0:00 is lost before the rider moves, and shows 00:-1 on the way.
  if (d.isTimeBased && d.Minutes == 0 && d.Seconds == 0)
    throw FieldError{"Seconds", "a timed level (isTimeBased) needs a level time above 0:00"};
  if (root.contains("GiveReward")) d.GiveReward = boolean(root["GiveReward"], "GiveReward");
  if (root.contains("RewardLevels")) {
    const Json& bands = array(root["RewardLevels"], "RewardLevels");
    for (size_t i = 0; i < bands.size(); ++i) d.RewardLevels.push_back(band(bands[i], at("RewardLevels", i)));
  }
  // Both would fill the same d.medals, and the later one would silently replace the first.
  if (root.contains("medalTimes") && root.contains("medalScores"))
    throw FieldError{"medalScores", "a level has medal times or medal scores, not both"};
  if (root.contains("medalTimes")) d.medals = medals(root["medalTimes"], "medalTimes", false);
  if (root.contains("medalScores")) d.medals = medals(root["medalScores"], "medalScores", true);
  if (root.contains("start")) d.start = pose(root["start"], "start");

  // The array is required but may be empty.
  const Json& objectives = array(root["Objectives"], "Objectives");
  for (size_t i = 0; i < objectives.size(); ++i) {
    const std::string path = at("Objectives", i);
    const Json& o = object(objectives[i], path);
    checkKeys(o, path, {"Instruction", "FinishPoint"});
    LevelObjective obj;
    // null counts as left out for both fields here, while an empty text is stored as an empty
    // instruction.
    if (o.contains("Instruction") && !o["Instruction"].is_null())
      obj.instruction = text(o["Instruction"], at(path, "Instruction"));
    if (o.contains("FinishPoint") && !o["FinishPoint"].is_null())
      obj.finishPoint = piece(o["FinishPoint"], at(path, "FinishPoint"), kFinishPoint, 1, count);
    d.objectives.push_back(std::move(obj));
  }

  if (root.contains("Items")) {
    const Json& items = array(root["Items"], "Items");
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string path = at("Items", i);
      const Json& it = object(items[i], path);
      // An item's piece fields and its "SpawnPoint" share one JSON object, which is why piece() is
      // told below to accept that extra key.
      if (!it.contains("SpawnPoint")) throw FieldError{at(path, "SpawnPoint"), "missing"};
      LevelItem item;
      item.piece = piece(it, path, kItem, 1, count, {"SpawnPoint"});
      item.spawnPoint = pose(it["SpawnPoint"], at(path, "SpawnPoint"));
      d.items.push_back(std::move(item));
    }
  }

  if (root.contains("tutorial")) {
    const Json& messages = array(root["tutorial"], "tutorial");
    for (size_t i = 0; i < messages.size(); ++i) d.tutorial.push_back(text(messages[i], at("tutorial", i)));
  }

  if (root.contains("route")) {
    const Json& points = array(root["route"], "route");
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string path = at("route", i);
      const Json& o = object(points[i], path);
      checkKeys(o, path, {"position", "speed", "bank"});
      if (!o.contains("position")) throw FieldError{at(path, "position"), "missing"};
      RoutePoint point;
      point.position = vec3(o["position"], at(path, "position"));
      // Speed and bank are optional; a point without them keeps the values RoutePoint starts with.
      if (o.contains("speed")) {
        const float speed = number(o["speed"], at(path, "speed"));
        if (speed < 1.0f || speed > 300.0f) throw FieldError{at(path, "speed"), "expected km/h from 1 to 300"};
        point.speed = speed;
      }
      if (o.contains("bank")) {
        point.bank = number(o["bank"], at(path, "bank"));
        if (point.bank < 0.0f || point.bank > 80.0f) throw FieldError{at(path, "bank"), "expected degrees from 0 to 80"};
      }
      d.route.push_back(point);
    }
  }

  // Goes by the order of sectionNames(), not the order in the file, so d.sections comes out in
  // build order however the file is arranged. A section left out adds no entry; an empty array
  // adds one without pieces.
  for (const auto& name : LevelFileParser::sectionNames()) {
    if (!root.contains(name)) continue;
    const Json& pieces = array(root[name], name);
    LevelSection section{name, {}};
    // The difference from this value also takes in children: if the count goes from 200 to 1250
    // while props are read, that is 1050 props and the level is refused, even with far fewer
    // entries in the array itself.
    const int before = count.pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
      section.pieces.push_back(piece(pieces[i], at(name, i), sectionDefaults().at(name), 1, count));
    if (name == "props" && count.pieces - before > LevelFileParser::kMaxProps)
      throw FieldError{name, "more than " + std::to_string(LevelFileParser::kMaxProps) + " props in one level"};
    d.sections.push_back(std::move(section));
  }
  // Needs the finished definition, so it runs after every section is read. Its fault is thrown
  // like a bad field and ends up in the same kind of message.
  if (auto fault = LevelColliders::check(d)) throw FieldError{fault->path, fault->what};
  return d;
}

}  // namespace

// The order here is the order of d.sections. A new name is accepted as a root key at once, but
// also needs its defaults in sectionDefaults().
const std::vector<std::string>& LevelFileParser::sectionNames() {
  static const std::vector<std::string> names{"track",      "checkpoints", "failZones", "hazards",
                                              "props",      "stuntRamps",  "slopes",    "speedZones",
                                              "decor"};
  return names;
}

// Fills either out.level or out.error, not both: the level is moved in only after level() has
// returned without a fault.
LevelParse LevelFileParser::parseText(std::string_view content, const std::string& fileName) {
  LevelParse out;
  // No exceptions from the JSON reader: a broken text comes back as a discarded value.
  Json root = Json::parse(content.begin(), content.end(), nullptr, false);
  if (root.is_discarded()) {
    // The discarded value holds no reason, so ProblemText looks at the text again to describe the
    // syntax fault.
    out.error = ProblemText::printable(fileName) + ": not valid JSON: " + ProblemText::jsonSyntax(content);
    return out;
  }
  try {
    LevelDefinition d = level(root);
    d.file = fileName;
    out.level = std::move(d);
  } catch (const FieldError& e) {
    out.error = ProblemText::printable(fileName + ": " + e.path + ": " + e.what);  // keys come from the file
  }
  return out;
}

// Passes the limit of 1 << 20 bytes (1 MiB) to the read, so the size is bounded before any JSON is
// parsed. Links are followed, and a failed read comes back as an error like any bad field.
LevelParse LevelFileParser::parseFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  const FileRead read = SafeFile::read(file, kMaxFileBytes, SafeFile::Links::Follow);
  if (!read.ok) {
    LevelParse out;
    out.error = name + ": " + read.why;  // messages about levels name the file, not its path
    return out;
  }
  return parseText(read.text, name);
}

}  // namespace crank
