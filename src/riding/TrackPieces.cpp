#include "riding/TrackPieces.h"

#include <cmath>
#include <vector>

#include "level/LevelBuildHooks.h"
#include "level/LevelDefinition.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "riding/ObjectRotator.h"
#include "riding/PlayerHitterColliderActivator.h"
#include "riding/PropsCollision.h"

namespace crank {

namespace {

// One piece's "params", read leniently: a value of the wrong kind is reported and the default
// used, so a typo in a level file never takes a level out of the game.
class Params {
 public:
  // Keeps a reference to the piece's params and copies only the name, so a Params must not outlive
  // its piece.
  Params(const LevelPiece& piece, const GameObject& obj) : json_(piece.params), name_(obj.name()) {}

  // The readers below call this before indexing, because the const operator[] of the JSON library
  // requires the key to exist.
  bool has(const char* key) const { return json_.is_object() && json_.contains(key); }

  float number(const char* key, float fallback, float lo, float hi) const {
    if (!has(key)) return fallback;
    const auto& v = json_[key];
    // Checked as a double before narrowing to float, with both limits allowed. A runUp of 0.2,
    // under its minimum of 0.5, is reported and replaced by the default.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
      bad(key, "a number from " + trim(lo) + " to " + trim(hi));
      return fallback;
    }
    return v.get<float>();
  }

  bool flag(const char* key, bool fallback) const {
    if (!has(key)) return fallback;
    if (!json_[key].is_boolean()) {
      bad(key, "true or false");
      return fallback;
    }
    return json_[key].get<bool>();
  }

  Axis axis(const char* key) const {
    if (!has(key)) return Axis::Y;
    const auto& v = json_[key];
    // Only the capital letters count: "x" or a number falls through to the warning and gives Y. A
    // missing key gives Y without a warning.
    if (v.is_string()) {
      if (v == "X") return Axis::X;
      if (v == "Y") return Axis::Y;
      if (v == "Z") return Axis::Z;
    }
    bad(key, "\"X\", \"Y\" or \"Z\"");
    return Axis::Y;
  }

 private:
  // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5", while
  // 500 is cut to "500." and then loses the point.
  static std::string trim(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  void bad(const char* key, const std::string& expected) const {
    Log::warning("Track piece '" + name_ + "': params." + key + " should be " + expected + "; using the default");
  }

  const nlohmann::json& json_;
  std::string name_;
};

constexpr float kMaxValue = 100000.0f;

void addBox(GameObject& obj, const Vec3& size, const Vec3& center, bool trigger) {
  auto& box = obj.AddComponent<BoxCollider>();
  box.size = size;
  box.center = center;
  box.isTrigger = trigger;
}

// The ramp shape of MeshShape::Wedge: height 0 at -z/2 rising to full height at +z/2.
std::vector<Vec3> wedgeCorners(const Vec3& s) {
  const Vec3 h = s * 0.5f;
  return {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
          {h.x, -h.y, h.z},   {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
}

// A prism along local X, the drawn cylinder's axis.
std::vector<Vec3> cylinderCorners(const Vec3& s) {
  std::vector<Vec3> out;
  // Sixteen sides make 32 corners, one at each end per angle. Height and depth are scaled
  // separately, so unequal y and z sizes give an oval.
  constexpr int kSides = 16;
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / kSides;
    const float y = 0.5f * s.y * std::cos(a), z = 0.5f * s.z * std::sin(a);
    out.push_back({-0.5f * s.x, y, z});
    out.push_back({0.5f * s.x, y, z});
  }
  return out;
}

// Only corner points are supplied, without triangles, so the collider depends on being convex and
// the order of the corners does not matter.
void addHull(GameObject& obj, std::vector<Vec3> corners) {
  auto& mesh = obj.AddComponent<MeshCollider>();
  mesh.vertices = std::move(corners);
  mesh.convex = true;
}

// Colliders are simpler than the drawn shapes: a torus or wheel becomes a filled cylinder and a
// tube a full box, so nothing passes through their openings. A sphere takes its largest side, so a
// size of 1, 2, 3 gives radius 1.5.
void addSolid(GameObject& obj, const LevelPiece& p) {
  switch (p.shape) {
    case MeshShape::Wedge: addHull(obj, wedgeCorners(p.size)); break;
    case MeshShape::Cylinder:
    case MeshShape::Torus:
    case MeshShape::SpokedWheel: addHull(obj, cylinderCorners(p.size)); break;
    case MeshShape::Sphere: obj.AddComponent<SphereCollider>().radius = 0.5f * std::fmax(p.size.x, std::fmax(p.size.y, p.size.z)); break;
    case MeshShape::Capsule: {
      auto& c = obj.AddComponent<CapsuleCollider>();
      c.radius = 0.5f * std::fmax(p.size.x, p.size.z);
      // The height includes both round ends and so cannot be less than twice the radius. A size of
      // 2, 1, 1 gives radius 1 and height 2.
      c.height = std::fmax(p.size.y, 2.0f * c.radius);
      c.direction = 1;
      break;
    }
    // A slab 0.1 thick, lowered by half of that so that its top is level with the piece's origin.
    case MeshShape::Plane: addBox(obj, {p.size.x, 0.1f, p.size.z}, {0.0f, -0.05f, 0.0f}, false); break;
    case MeshShape::Box:
    case MeshShape::Tube: addBox(obj, p.size, Vec3(0.0f), false); break;
  }
}

// The centre is in the ramp's local space and the zone is the ramp's child, so it follows the
// ramp's position and rotation.
GameObject& zone(GameObject& ramp, const char* name, const char* tag, const Vec3& center, const Vec3& size) {
  GameObject& z = ramp.runtime().CreateObject(name, &ramp.transform());
  z.setTag(tag);
  z.transform().setLocalPosition(center);
  addBox(z, size, Vec3(0.0f), true);
  return z;
}

// Run-up before the ramp, the lip where the rider takes off, and the end of the pose zone
// beyond the landing, all across the ramp's width.
void addRampZones(GameObject& ramp, const LevelPiece& p, const Params& params) {
  const float runUp = params.number("runUp", TrackPieces::kDefaultRunUp, 0.5f, 500.0f);
  const float poseZone = params.number("poseZone", TrackPieces::kDefaultPoseZone, 1.0f, 500.0f);
  const Vec3 h = p.size * 0.5f;
  const float width = p.size.x + 2.0f;
  // For a ramp of size 4, 2, 6 and a runUp of 10, this box is centred at z -8 and reaches from -13
  // to the ramp's foot at -3, with its bottom at the ramp's base, y -1.
  zone(ramp, "RunUp", "triggerEnter", {0.0f, -h.y + 1.5f, -h.z - runUp * 0.5f}, {width, 3.0f, runUp});
  zone(ramp, "Lip", "triggerExit", {0.0f, h.y + 1.0f, h.z + 0.6f}, {width, 3.0f, 1.0f});
  // Wider and much taller than the other two, so that a rider who drifts sideways, flies high or
  // comes down below the ramp's base still crosses it.
  zone(ramp, "PoseEnd", "AnimExit", {0.0f, -h.y + 4.0f, h.z + poseZone}, {width + 4.0f, 12.0f, 1.0f});
}

// A ramp whose file gives its own zones as children gets none added.
bool hasRampZones(const LevelPiece& p) {
  // Only direct children are checked, and one matching tag is enough to hold back all three
  // automatic zones.
  for (const LevelPiece& c : p.children)
    if (c.tag == "triggerEnter" || c.tag == "triggerExit" || c.tag == "AnimExit") return true;
  return false;
}

// The switch sits beside the piece; for a checkpoint volume it goes one holder up, since the
// checkpoint's own children are its volume and its respawn marker, in that order.
void addHazardSwitch(GameObject& hazard, float delay, const std::string& section) {
  // The switch must not be a child of the hazard, which is deactivated below and would take the
  // switch with it.
  Transform* parent = hazard.transform().parent();
  if (section == "checkpoints" && parent) parent = parent->parent();
  GameObject& sw = hazard.runtime().CreateObject(hazard.name() + "_Switch", parent);
  auto& activator = sw.AddComponent<PlayerHitterColliderActivator>();
  activator.hitterObj = hazard;
  activator.delay = delay;
  hazard.SetActive(false);
}

// Mass has a lower limit of 0.1, so it can never be zero, whereas force may be negative.
void addProp(GameObject& obj, const Params& params) {
  auto& body = obj.AddComponent<Rigidbody>();
  body.mass = params.number("mass", TrackPieces::kDefaultPropMass, 0.1f, kMaxValue);
  obj.AddComponent<PropsCollision>().force = params.number("force", TrackPieces::kDefaultPropForce, -kMaxValue, kMaxValue);
}

}  // namespace

void TrackPieces::install() { LevelBuildHooks::add("riding.trackPieces", &TrackPieces::dress); }

void TrackPieces::dress(GameObject& obj, const LevelPiece& piece, const std::string& section) {
  // Signs and other dressing are only looked at: nothing to hit, nothing to sense.
  if (section == "start" || section == "decor") return;
  const Params params(piece, obj);
  if (piece.trigger)
    addBox(obj, piece.size, Vec3(0.0f), true);
  else
    addSolid(obj, piece);
  if (params.flag("wall", false)) obj.setLayer(kWallLayer);

  if (section == "props") addProp(obj, params);
  // A ramp's own zones are listed as trigger children of it: they are not ramps themselves.
  if (section == "stuntRamps" && !piece.trigger && params.flag("zones", !hasRampZones(piece)))
    addRampZones(obj, piece, params);
  if (params.has("rotateSpeed") || params.has("rotateAxis")) {
    auto& rotator = obj.AddComponent<ObjectRotator>();
    rotator.RotateAxis = params.axis("rotateAxis");
    rotator.RotarSpeed = params.number("rotateSpeed", 0.0f, -kMaxValue, kMaxValue);
  }
  if (params.has("delay")) addHazardSwitch(obj, params.number("delay", 1.0f, 0.0f, 3600.0f), section);
}

}  // namespace crank
