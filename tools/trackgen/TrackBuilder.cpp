#include "trackgen/TrackBuilder.h"

#include <algorithm>
#include <cmath>

namespace crank::trackgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRoadThickness = 0.5;
constexpr double kVergeWidth = 4.0;
constexpr double kCurveStep = 12.0;    // degrees of heading per road piece in a bend
constexpr double kWeaveSample = 4.0;   // metres between line points where it swings aside
constexpr double kCruise = 10.5;       // m/s a steady rider keeps on the open road
constexpr double kBendPull = 3.5;      // m/s^2 sideways the bot allows in bends
constexpr double kBrake = 3.0;         // m/s^2 it brakes with before them
constexpr double kPedalAccel = 0.9;    // m/s^2 pedalling gains on the flat (starter bike)
constexpr double kTwistLength = 2.5;   // metres of each piece that twists a bend's lean in or out
constexpr double kBankDip = 0.8;       // metres the inside edge of a banked bend may go down
constexpr int kRollerPace = 30;        // km/h over a rhythm section
constexpr int kWeavePace = 30;         // km/h through a slalom of hazards
constexpr double kRailHeight = 0.8;
constexpr double kRailWidth = 0.3;
constexpr double kWallStep = 8.0;      // degrees of heading per piece round a wall ride
constexpr int kWallPanels = 5;         // panels across the wall, each steeper than the last
constexpr double kWallPanel = 1.1;     // metres across each
constexpr int kWallLinePanel = 3;      // the panel the line rides along (the fourth)
constexpr double kG = 9.81;

double rad(double deg) { return deg * kPi / 180.0; }

nlohmann::ordered_json vec(double x, double y, double z) { return nlohmann::ordered_json::array({x, y, z}); }
nlohmann::ordered_json vec(const Point& p) { return vec(p.x, p.y, p.z); }

const nlohmann::ordered_json kAsphalt = nlohmann::ordered_json::array({0.42, 0.44, 0.47});  // the section's own
const nlohmann::ordered_json kGrass = nlohmann::ordered_json::array({0.32, 0.55, 0.27});
const nlohmann::ordered_json kRamp = nlohmann::ordered_json::array({0.95, 0.6, 0.1});
const nlohmann::ordered_json kLanding = nlohmann::ordered_json::array({0.85, 0.55, 0.2});
const nlohmann::ordered_json kDeck = nlohmann::ordered_json::array({0.55, 0.4, 0.28});
const nlohmann::ordered_json kRollerBack = nlohmann::ordered_json::array({0.55, 0.33, 0.12});  // a hump's far face, in shade
const nlohmann::ordered_json kWater = nlohmann::ordered_json::array({0.15, 0.4, 0.75, 0.8});
const nlohmann::ordered_json kWhite = nlohmann::ordered_json::array({0.9, 0.9, 0.95});
const nlohmann::ordered_json kRail = nlohmann::ordered_json::array({0.85, 0.12, 0.1});
const nlohmann::ordered_json kSharpBoard = nlohmann::ordered_json::array({0.75, 0.1, 0.08});
const nlohmann::ordered_json kGentleBoard = nlohmann::ordered_json::array({0.12, 0.12, 0.15});
const nlohmann::ordered_json kPost = nlohmann::ordered_json::array({0.6, 0.6, 0.62});

}  // namespace

TrackBuilder::TrackBuilder(double roadWidth) : width(roadWidth) {}

// Turns an offset from the cursor into level coordinates. At heading 90, forward runs along +X and
// right along -Z; up is never tilted by a slope.
Point TrackBuilder::local(double right, double up, double forward) const {
  const double s = std::sin(rad(yaw_)), c = std::cos(rad(yaw_));
  return {pos_.x + right * c + forward * s, pos_.y + up, pos_.z - right * s + forward * c};
}

// Moves level along the heading. Pieces that climb or fall change pos_.y themselves afterwards.
void TrackBuilder::advance(double forward) {
  pos_ = local(0.0, 0.0, forward);
  cover(pos_, width);
}

void TrackBuilder::cover(const Point& p, double radius) {
  minX_ = std::min(minX_, p.x - radius);
  maxX_ = std::max(maxX_, p.x + radius);
  minZ_ = std::min(minZ_, p.z - radius);
  maxZ_ = std::max(maxZ_, p.z + radius);
}

// Measured on the ground plane, so climbs and drops add nothing; fewer than two points give 0.
double TrackBuilder::routeLength() const {
  double len = 0.0;
  for (size_t i = 1; i < route_.size(); ++i) {
    const auto& a = route_[i - 1]["position"];
    const auto& b = route_[i]["position"];
    len += std::hypot(b[0].get<double>() - a[0].get<double>(), b[2].get<double>() - a[2].get<double>());
  }
  return len;
}

double TrackBuilder::routeSeconds() const {
  auto at = [&](size_t i) {
    const auto& q = route_[i]["position"];
    return Point{q[0].get<double>(), q[1].get<double>(), q[2].get<double>()};
  };
  const size_t n = route_.size();
  if (n < 2) return 0.0;
  std::vector<double> bendCap(n, kCruise);
  for (size_t i = 1; i + 1 < n; ++i) {
    const Point a = at(i - 1), b = at(i), c = at(i + 1);
    const double ix = b.x - a.x, iz = b.z - a.z, ox = c.x - b.x, oz = c.z - b.z;
    const double l1 = std::hypot(ix, iz), l2 = std::hypot(ox, oz);
    if (l1 < 1e-4 || l2 < 1e-4) continue;
    const double bank = route_[i].contains("bank") ? rad(route_[i]["bank"].get<double>()) : 0.0;
    const double theta = std::acos(std::clamp((ix * ox + iz * oz) / (l1 * l2), -1.0, 1.0));
    const double pull = kBendPull + kG * std::tan(bank);
    if (theta > 0.01) bendCap[i] = std::min(kCruise, std::sqrt(pull * std::min(l1, l2) / theta));
  }
  // The pace at each point: no faster than the caps ahead allow braking for, and no faster
  // than pedalling gets back up to from the start and from every slow stretch.
  std::vector<double> cap(n, kCruise), len(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    cap[i] = bendCap[i];
    if (i > 0) {
      const Point a = at(i - 1), b = at(i);
      len[i] = std::hypot(b.x - a.x, b.z - a.z);
      if (route_[i - 1].contains("speed")) {
        const double v = route_[i - 1]["speed"].get<double>() / 3.6;
        cap[i - 1] = std::min(cap[i - 1], v);
        cap[i] = std::min(cap[i], v);
      }
    }
  }
  cap[0] = 0.0;
  for (size_t i = n - 1; i-- > 0;) cap[i] = std::min(cap[i], std::sqrt(cap[i + 1] * cap[i + 1] + 2.0 * kBrake * len[i + 1]));
  for (size_t i = 1; i < n; ++i) cap[i] = std::min(cap[i], std::sqrt(cap[i - 1] * cap[i - 1] + 2.0 * kPedalAccel * len[i]));
  double t = 0.0;
  for (size_t i = 1; i < n; ++i) t += len[i] / std::max(0.5 * (cap[i - 1] + cap[i]), 1.0);
  return t;
}

void TrackBuilder::routePointAt(const Point& p, int speedCap, double bank) {
  Json point = {{"position", vec(p)}};
  if (speedCap > 0) point["speed"] = speedCap;
  if (bank > 0.5) point["bank"] = std::round(bank);
  auto at = [&](size_t i) {
    const auto& q = route_[i]["position"];
    return Point{q[0].get<double>(), q[1].get<double>(), q[2].get<double>()};
  };
  if (!route_.empty()) {
    // A point where the last one already is only updates its speed.
    const Point last = at(route_.size() - 1);
    if (std::hypot(last.x - p.x, last.z - p.z) < 0.05) {
      route_.back() = point;
      return;
    }
    // A point that carries on in a straight line from the last two replaces the last one,
    // unless that one starts a slower stretch.
    if (route_.size() >= 2 && !route_.back().contains("speed") && !route_.back().contains("bank")) {
      const Point before = at(route_.size() - 2);
      const double ax = last.x - before.x, az = last.z - before.z, bx = p.x - last.x, bz = p.z - last.z;
      const double la = std::hypot(ax, az), lb = std::hypot(bx, bz);
      const double slopeA = (last.y - before.y) / la, slopeB = (p.y - last.y) / lb;
      if (std::fabs(ax * bz - az * bx) < 1e-6 * la * lb && ax * bx + az * bz > 0.0 && std::fabs(slopeA - slopeB) < 1e-6) {
        route_.back() = point;
        return;
      }
    }
  }
  route_.push_back(point);
}

void TrackBuilder::routePoint(int speedCap) { routePointAt(pos_, speedCap); }

// The reference points into the section's array, so a later add may leave it dangling.
TrackBuilder::Json& TrackBuilder::add(const std::string& section, Json piece) {
  if (!sections_.contains(section)) sections_[section] = Json::array();
  sections_[section].push_back(std::move(piece));
  return sections_[section].back();
}

// Takes the centre of the piece, not its near edge. The name ends in the current counter, so
// callers raise names_ first or erase the name. Yaw is brought into 0 to 360, so -6 is written as
// 354, and a heading of 0 writes no rotation.
TrackBuilder::Json TrackBuilder::box(const std::string& name, const Point& centre, const Point& size, double yaw) const {
  Json p = {{"name", name + "_" + std::to_string(names_)}, {"position", vec(centre)}};
  const double y = std::fmod(yaw + 360.0, 360.0);
  if (std::fabs(y) > 1e-9) p["rotation"] = vec(0.0, y, 0.0);
  p["size"] = vec(size);
  return p;
}

// Road of `length` from the cursor, turned by `yawOffset`, with its grass verge beneath when
// the level has verges. A straight that carries straight on from the last one lengthens that
// piece instead of adding one: fewer pieces make a level quicker to load.
void TrackBuilder::road(double length, double overlap, double yawOffset, bool lengthen, double bank, int outside) {
  const double yaw = yaw_ + yawOffset;
  const Point here = pos_;
  if (lengthen && run_.open && std::fabs(run_.yaw - yaw) < 1e-9 && run_.width == width && run_.verges == verges &&
      run_.rails == rails && run_.color == roadColor && std::fabs(run_.end.x - here.x) < 1e-6 &&
      std::fabs(run_.end.y - here.y) < 1e-6 && std::fabs(run_.end.z - here.z) < 1e-6) {
    run_.length += length;
    layRun(overlap);
    return;
  }
  run_ = RoadRun{};
  run_.start = here;
  run_.yaw = yaw;
  run_.width = width;
  run_.verges = verges;
  run_.rails = rails;
  run_.bank = bank;
  run_.outside = outside;
  run_.color = roadColor;
  run_.length = length;
  Json& track = sections_["track"];
  if (!track.is_array()) track = Json::array();
  run_.road = track.size();
  track.push_back(Json::object());
  if (verges) {
    run_.verge = track.size();
    track.push_back(Json::object());
  }
  layRun(overlap);
  run_.open = lengthen;
}

// Writes the pieces of the current run of road from its start to its length.
void TrackBuilder::layRun(double overlap) {
  const Point saved = pos_;
  const double savedYaw = yaw_;
  pos_ = run_.start;
  yaw_ = run_.yaw;
  Json& track = sections_["track"];
  const double length = run_.length + overlap;
  auto lean = [&](Json& piece) {
    if (std::fabs(run_.bank) > 1e-9) piece["rotation"] = vec(0.0, std::fmod(yaw_ + 360.0, 360.0), run_.bank);
  };
  Json r = box("", local(0.0, -kRoadThickness / 2, run_.length / 2), {run_.width, kRoadThickness, length}, yaw_);
  r.erase("name");
  lean(r);
  if (run_.color != kAsphalt) r["color"] = run_.color;
  if (run_.color == kDeck) r["material"] = "planks";
  // Barriers along the edges, standing on the verge's outer edge where there is one.
  const double edge = run_.width / 2 + (run_.verges ? kVergeWidth : 0.0) + kRailWidth / 2;
  for (int side : {-1, 1}) {
    if (!run_.rails && run_.outside != side) continue;
    if (!r.contains("children")) r["children"] = Json::array();
    r["children"].push_back({{"name", side < 0 ? "RailLeft" : "RailRight"},
                             {"position", vec(side * edge, kRoadThickness / 2 + kRailHeight / 2 - 0.1, 0.0)},
                             {"size", vec(kRailWidth, kRailHeight, length)},
                             {"color", kRail},
                             {"material", "stripes"}});
  }
  track[run_.road] = r;
  if (run_.verges) {
    Json v = box("", local(0.0, -kRoadThickness / 2 - 0.1, run_.length / 2),
                 {run_.width + 2 * kVergeWidth, kRoadThickness, length}, yaw_);
    v.erase("name");
    lean(v);
    v["color"] = kGrass;
    v["material"] = "grass";
    track[run_.verge] = v;
  }
  run_.end = local(0.0, 0.0, run_.length);
  pos_ = saved;
  yaw_ = savedYaw;
}

void TrackBuilder::start(double height) {
  pos_ = {0.0, height, 0.0};
  startPos_ = pos_;
  yaw_ = 0.0;
  ++names_;
  Json deck = box("StartDeck", local(0.0, -kRoadThickness / 2, 0.0), {width + 6.0, kRoadThickness, 14.0}, 0.0);
  deck["color"] = kDeck;
  deck["material"] = "planks";
  add("track", deck);
  if (height > 3.0) {
    // A tower under a high start: the deck stands on something.
    Json tower = box("StartTower", local(0.0, (height - kRoadThickness - 1.2) / 2 - height, 0.0),
                     {width + 4.0, height - kRoadThickness + 1.2, 12.0}, 0.0);
    tower["color"] = kPost;
    tower["material"] = "concrete";
    add("track", tower);
  }
  routePoint();
  advance(7.0);
  routePoint();
}

TrackBuilder::Json TrackBuilder::startPose() const {
  return {{"position", vec(startPos_.x, startPos_.y + 0.5, startPos_.z)}};
}

void TrackBuilder::straight(double length) {
  inBend_ = false;
  road(length, 0.02, 0.0, true);
  advance(length);
  routePoint();
}

void TrackBuilder::curve(double angle, double radius, double bank, bool easeIn, bool easeOut) {
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kCurveStep)));
  const double step = angle / n;
  const double chord = 2.0 * radius * std::sin(rad(std::fabs(step)) / 2.0);
  // Each piece is a straight chord turned half a step; lengthened so the outer seams close.
  const double outerWidth = width + (verges ? 2 * kVergeWidth : 0.0);
  const double overlap = outerWidth * std::tan(rad(std::fabs(step)) / 2.0) + 0.05;
  const int turn = angle > 0.0 ? 1 : -1;
  if (bank < 0.0) bank = bendBank;
  // Leaning about the middle of the road, the inside edge goes down: never into the water.
  bank = std::min(bank, std::asin(kBankDip / (outerWidth / 2)) * 180.0 / kPi);
  // How sharp the bend rides: the pace it allows, against the open road's.
  const bool sharp = std::sqrt(kBendPull * radius) < 0.8 * kCruise;
  const double signAt = -turn * (outerWidth / 2 + 1.6);
  if (easeIn) chevronBoard(signAt, -6.0, turn, sharp);
  // The lean (inner edge down) twists in over short straight pieces before the bend and out
  // after it, a third at a time, so that no seam leaves more than a low lip at the edges.
  auto twist = [&](double share) {
    road(kTwistLength, 0.02, 0.0, false, -turn * bank * share, -turn);
    advance(kTwistLength);
    routePoint();
  };
  const bool leans = bank > 0.5;
  if (leans && easeIn) {
    twist(1.0 / 3.0);
    twist(2.0 / 3.0);
  }
  for (int i = 0; i < n; ++i) {
    road(chord, overlap, step / 2.0, false, -turn * bank, -turn);
    if (i % 2 == 1 && i + 1 < n) chevronBoard(signAt, chord / 2, turn, sharp);
    yaw_ += step / 2.0;
    advance(chord);
    yaw_ += step / 2.0;
    routePoint();
  }
  yaw_ = std::fmod(yaw_ + 360.0, 360.0);
  if (leans && easeOut) {
    twist(2.0 / 3.0);
    twist(1.0 / 3.0);
  }
  inBend_ = !easeOut;
}

void TrackBuilder::wallRide(double angle, double radius, double steepest) {
  const int n = std::max(4, static_cast<int>(std::ceil(std::fabs(angle) / kWallStep)));
  const double step = angle / n, half = rad(std::fabs(step)) / 2.0;
  const int turn = angle > 0.0 ? 1 : -1, outside = -turn;
  // The wall's cross-section from the road's middle outwards: the road, then the panels.
  struct Edge {
    double out, up;
  };
  std::vector<Edge> edges{{width / 2, 0.0}};
  std::vector<double> banks;
  for (int j = 0; j < kWallPanels; ++j) {
    banks.push_back(steepest * (j + 1) / kWallPanels);
    const Edge e = edges.back();
    edges.push_back({e.out + kWallPanel * std::cos(rad(banks.back())), e.up + kWallPanel * std::sin(rad(banks.back()))});
  }
  // A point `d` metres across the section from the road's middle.
  auto across = [&](double d) {
    if (d <= width / 2) return Edge{d, 0.0};
    d -= width / 2;
    const int j = std::min(kWallPanels - 1, static_cast<int>(d / kWallPanel));
    const double t = d - j * kWallPanel, b = rad(banks[static_cast<size_t>(j)]);
    const Edge e = edges[static_cast<size_t>(j)];
    return Edge{e.out + t * std::cos(b), e.up + t * std::sin(b)};
  };
  const double lineAcross = width / 2 + kWallPanel * (kWallLinePanel + 0.5);
  const double lineBank = banks[kWallLinePanel];
  // The line moves out to the road's edge along the road before the bend.
  if (!route_.empty()) route_.erase(route_.size() - 1);
  routePointAt(local(outside * width / 2, 0.0, 0.0), 0, lineBank);
  const bool hadVerges = verges, hadRails = rails;
  verges = rails = false;
  const double overlap = width * std::tan(half) + 0.05;
  for (int i = 0; i < n; ++i) {
    road(2.0 * radius * std::sin(half), overlap, step / 2.0, false);
    yaw_ += step / 2.0;
    const Point start = pos_;
    advance(radius * std::sin(half));  // the middle of this piece's chord
    for (int j = 0; j < kWallPanels; ++j) {
      const Edge a = edges[static_cast<size_t>(j)], b = edges[static_cast<size_t>(j) + 1];
      const double bank = rad(banks[static_cast<size_t>(j)]);
      const double r = radius + (a.out + b.out) / 2;
      constexpr double kPanelThickness = 0.4;
      // The middle of the panel's top face, half its thickness in under it; the seams across
      // overlap a little, buried under the steeper panel.
      const double out = (a.out + b.out) / 2 + std::sin(bank) * kPanelThickness / 2;
      const double up = (a.up + b.up) / 2 - std::cos(bank) * kPanelThickness / 2;
      ++names_;
      Json panel = box("WallPanel", local(outside * out * std::cos(half), up, 0.0),
                       {kWallPanel + 0.2, kPanelThickness, 2.0 * r * std::sin(half) + kWallPanel * std::tan(half) + 0.05},
                       yaw_);
      panel["rotation"] = vec(0.0, std::fmod(yaw_ + 360.0, 360.0), -turn * banks[static_cast<size_t>(j)]);
      panel["color"] = j % 2 == 0 ? kRamp : kLanding;
      panel["material"] = "planks";
      add("track", panel);
    }
    pos_ = start;
    advance(2.0 * radius * std::sin(half));
    yaw_ += step / 2.0;
    // From the road's outer edge onto the wall over the first third of the bend, round on
    // it, and back down from its middle: a rider who drifts wide is off the wall before it ends.
    const double f = static_cast<double>(i + 1) / n;
    const double lift = f < 0.3 ? 0.5 - 0.5 * std::cos(f / 0.3 * kPi)
                        : f < 0.5 ? 1.0
                        : f < 0.85 ? 0.5 + 0.5 * std::cos((f - 0.5) / 0.35 * kPi)
                                   : 0.0;
    const Edge p = across(width / 2 + lift * (lineAcross - width / 2));
    routePointAt(local(outside * p.out, p.up, 0.0), 0, lineBank);
  }
  yaw_ = std::fmod(yaw_ + 360.0, 360.0);
  verges = hadVerges;
  rails = hadRails;
  inBend_ = false;
  cover(pos_, width + 2.0 * kWallPanel * kWallPanels);
}

// A camera zone across the road, `forward` metres from the cursor.
void TrackBuilder::slopeZone(const char* tag, double forward) {
  Json z = box("", local(0.0, 1.5, forward), {width, 3.0, 1.0}, yaw_);
  z.erase("name");
  z["tag"] = tag;
  add("slopes", z);
}

void TrackBuilder::hill(double height, double rise, double top, double fall) {
  slopeZone("SlopeEnter", 0.5);
  ++names_;
  Json up = box("HillUp", local(0.0, height / 2, rise / 2), {width, height, rise}, yaw_);
  up["shape"] = "Wedge";
  up["color"] = roadColor;
  add("track", up);
  advance(rise);
  // Added after the level advance, so the line point lands on the crest and the top is laid at the
  // new height.
  pos_.y += height;
  routePoint();
  slopeZone("SlopeExit", 0.5);
  straight(top);
  slopeZone("DownSlopeEnter", 0.5);
  descend("HillDown", height, fall, roadColor, 0);
  slopeZone("SlopeExit", -0.5);
}

// A wedge falling `height` over `length` from the cursor; the cursor ends at its foot.
void TrackBuilder::descend(const std::string& name, double height, double length, const Json& color, int speedCap) {
  ++names_;
  // The same wedge as the climb, turned round so that its high end meets the cursor.
  Json wedge = box(name, local(0.0, -height / 2, length / 2), {width, height, length}, yaw_ + 180.0);
  wedge["shape"] = "Wedge";
  wedge["color"] = color;
  if (color != kAsphalt) wedge["material"] = "planks";
  add("track", wedge);
  advance(length);
  pos_.y -= height;
  routePoint(speedCap);
}

void TrackBuilder::jump(const JumpPlan& j) {
  ++jumps_;
  routePoint(j.approachSpeed);
  road(j.runUp, 0.02, 0.0, true);
  advance(j.runUp);
  routePoint(j.approachSpeed);

  const double poseZone = j.gap + std::max(6.0, 0.4 * j.landingLength) + j.deck + 2.0;
  kicker(j, poseZone);
  advance(j.rampLength);
  pos_.y += j.rampHeight;
  routePoint();
  tallestKicker_ = std::max(tallestKicker_, j.rampHeight);

  // The gap: water below, caught by the fail zone under it.
  ++names_;
  Json pit = box("Gap", local(0.0, -2.5 - j.rampHeight, j.gap / 2), {width + 8.0, 3.0, j.gap + 1.0}, yaw_);
  pit["visible"] = false;
  add("failZones", pit);
  advance(j.gap);
  pos_.y += j.landingHeight - j.rampHeight;
  routePoint();
  if (j.landingHeight > 0.0 && j.deck > 0.0) {
    // The landing deck's flat top, on a block down to the water when it stands high.
    ++names_;
    const double base = j.supports ? -1.2 : 0.0;
    Json deck = box("LandingDeck", local(0.0, (j.landingHeight + base) / 2 - j.landingHeight, j.deck / 2),
                    {width, j.landingHeight - base, j.deck + 0.05}, yaw_);
    deck["color"] = kLanding;
    deck["material"] = "planks";
    add("track", deck);
    advance(j.deck);
    routePoint();
  }
  if (j.landingHeight > 0.0) {
    descend("Landing", j.landingHeight, j.landingLength, kLanding, 0);
  }
}

// The kicker's face from the cursor: one wedge, or planks that bend up to the lip like a
// transition. A bent kicker keeps its run-up, lip and pose-end zones level (as children
// turned back against the lip plank's pitch).
void TrackBuilder::kicker(const JumpPlan& j, double poseZone) {
  ++names_;
  if (j.bends <= 1) {
    Json k = box("Kicker", local(0.0, j.rampHeight / 2, j.rampLength / 2), {width, j.rampHeight, j.rampLength}, yaw_);
    k["color"] = kRamp;
    k["params"] = {{"runUp", j.runUp}, {"poseZone", poseZone}};
    add("stuntRamps", k);
    return;
  }
  const int n = j.bends;
  const double l = j.rampLength / n;
  // Plank i rises at (i + 1) / n of the lip's angle; find the lip angle that reaches the height.
  auto rise = [&](double lip) {
    double h = 0.0;
    for (int i = 0; i < n; ++i) h += l * std::tan(lip * (i + 1) / n);
    return h;
  };
  double lo = 0.0, hi = rad(75.0);
  for (int k = 0; k < 60; ++k) (rise((lo + hi) / 2) < j.rampHeight ? lo : hi) = (lo + hi) / 2;
  const double lip = (lo + hi) / 2;
  constexpr double kPlank = 0.6;
  double y = 0.0;
  for (int i = 0; i < n; ++i) {
    const double a = lip * (i + 1) / n, dy = l * std::tan(a);
    const double z0 = l * i;
    // Centre of the plank: the middle of its top face, half its thickness in under it.
    const double cf = z0 + l / 2 + std::sin(a) * kPlank / 2, cu = y + dy / 2 - std::cos(a) * kPlank / 2;
    Json plank = box(i + 1 == n ? "KickerLip" : "KickerPlank", local(0.0, cu, cf),
                     {width, kPlank, std::hypot(l, dy) + 0.06}, yaw_);
    plank["rotation"] = vec(-a * 180.0 / kPi, std::fmod(yaw_ + 360.0, 360.0), 0.0);
    plank["color"] = kRamp;
    plank["material"] = "planks";
    if (y > 0.5) {
      Json frame = box("KickerFrame", local(0.0, (y - 0.1 - 1.2) / 2, z0 + l / 2), {width - 0.4, y - 0.1 + 1.2, l}, yaw_);
      frame["color"] = kPost;
      frame["material"] = "concrete";
      add("track", frame);
    }
    if (i + 1 < n) {
      add("track", plank);
    } else {
      plank["shape"] = "Box";
      // Zones in the road's frame from the kicker's foot, turned into the lip plank's.
      auto zone = [&](const char* name, const char* tag, double up, double forward, const Point& size) {
        const double du = up - cu, df = forward - cf;
        return Json{{"name", name},
                    {"tag", tag},
                    {"shape", "Box"},
                    {"position", vec(0.0, du * std::cos(a) - df * std::sin(a), du * std::sin(a) + df * std::cos(a))},
                    {"rotation", vec(a * 180.0 / kPi, 0.0, 0.0)},
                    {"size", vec(size)},
                    {"visible", false},
                    {"trigger", true}};
      };
      const double w = width + 2.0, top = j.rampHeight, end = j.rampLength;
      plank["children"] = Json::array(
          {zone("RunUp", "triggerEnter", 1.5, -j.runUp / 2, {w, 3.0, j.runUp}),
           zone("Lip", "triggerExit", top + 1.0, end + 0.6, {w, 3.0, 1.0}),
           zone("PoseEnd", "AnimExit", top / 2, end + poseZone, {w + 4.0, top + 12.0, 1.0})});
      add("stuntRamps", plank);
    }
    y += dy;
  }
}

void TrackBuilder::chevronBoard(double right, double forward, int turn, bool sharp) {
  ++names_;
  Json post = box("SignPost", local(right, 0.9, forward), {0.14, 1.8, 0.14}, yaw_);
  post["color"] = kPost;
  post["material"] = "metal";
  add("decor", post);
  // The board's painted face is its local top, turned to face the rider. The paint's arrows
  // point to the board's local -Z (their tips are where the bands meet), so that runs away
  // from the bend.
  const double len = sharp ? 3.0 : 1.8;
  Json board = box("Chevrons", local(right, 2.2, forward), {1.0, 0.08, len}, yaw_);
  board["rotation"] = vec(0.0, std::fmod(yaw_ - 90.0 * turn + 360.0, 360.0), 90.0 * turn);
  board["color"] = sharp ? kSharpBoard : kGentleBoard;
  board["material"] = "chevrons";
  add("decor", board);
}

void TrackBuilder::rollers(int count, double height, double length) {
  const Point origin = pos_;
  const double total = 2.0 * length * count;
  road(total, 0.02, 0.0, false);
  for (int i = 0; i < count; ++i) {
    ++names_;
    const double f = 2.0 * length * i;
    Json up = box("RollerUp", local(0.0, height / 2, f + length / 2), {width, height, length + 0.02}, yaw_);
    up["shape"] = "Wedge";
    up["color"] = kLanding;
    up["material"] = "dirt";
    add("track", up);
    Json down = box("RollerDown", local(0.0, height / 2, f + 1.5 * length), {width, height, length + 0.02}, yaw_ + 180.0);
    down["shape"] = "Wedge";
    down["color"] = kRollerBack;
    down["material"] = "dirt";
    add("track", down);
    // Seen from the saddle a low hump of dirt reads as flat road: its crest is painted across
    // in bands, with a striped post at each edge as tall as the hump plus a rider's knee.
    Json crest = box("RollerCrest", local(0.0, height, f + length), {width, 0.08, 0.7}, yaw_);
    crest["color"] = kRail;
    crest["material"] = "stripes";
    add("decor", crest);
    for (int side : {-1, 1}) {
      Json post = box("RollerPost", local(side * (width / 2 + 0.35), (height + 0.6) / 2, f + length),
                      {0.18, height + 0.6, 0.18}, yaw_);
      post["color"] = kRail;
      post["material"] = "stripes";
      add("decor", post);
    }
    // Pumping over humps is slower than the open road; the line says so.
    routePointAt(local(0.0, 0.0, f), kRollerPace);
    routePointAt(local(0.0, height, f + length), kRollerPace);
    routePointAt(local(0.0, 0.0, f + 2.0 * length), kRollerPace);
  }
  pos_ = origin;
  advance(total);
  routePoint();
}

void TrackBuilder::drop(double height, double deck) {
  const Point origin = pos_;
  const double climb = height / std::tan(rad(9.0));
  const double step = std::min(0.8, height - 0.6);
  const double land = (height - step) / std::tan(rad(14.0));
  road(climb + deck + land, 0.02, 0.0, false);
  ++names_;
  Json up = box("DropClimb", local(0.0, height / 2, climb / 2), {width, height, climb + 0.02}, yaw_);
  up["shape"] = "Wedge";
  up["color"] = roadColor;
  add("track", up);
  Json top = box("DropDeck", local(0.0, height / 2, climb + deck / 2), {width, height, deck}, yaw_);
  top["color"] = kDeck;
  top["material"] = "planks";
  add("track", top);
  Json down = box("DropLanding", local(0.0, (height - step) / 2, climb + deck + land / 2),
                  {width, height - step, land + 0.02}, yaw_ + 180.0);
  down["shape"] = "Wedge";
  down["color"] = kLanding;
  down["material"] = "planks";
  add("track", down);
  slopeZone("SlopeEnter", 0.5);
  routePointAt(local(0.0, height, climb));
  routePointAt(local(0.0, height, climb + deck));
  pos_ = origin;
  advance(climb + deck);
  pos_.y += height;
  slopeZone("DownSlopeEnter", 0.3);
  pos_ = origin;
  advance(climb + deck + land);
  routePoint();
  slopeZone("SlopeExit", 0.5);
}

// Caps the line at both the top and the foot, so the whole descent is held to the speed.
void TrackBuilder::dropIn(double height, double length, int speedCap) {
  slopeZone("DownSlopeEnter", 0.5);
  routePoint(speedCap);
  descend("DropIn", height, length, roadColor, speedCap);
  slopeZone("SlopeExit", 1.0);
}

void TrackBuilder::speedStrip(double length) {
  ++names_;
  Json strip = box("SpeedStrip", local(0.0, 1.5, length / 2), {width, 3.0, length}, yaw_);
  add("speedZones", strip);
  ++names_;
  // The exit zone stands 6 m past the strip and the road runs 8 m past, so there is still road
  // beneath it.
  Json end = box("SpeedStripEnd", local(0.0, 1.5, length + 6.0), {width, 3.0, 1.0}, yaw_);
  end["tag"] = "speedExit";
  end["visible"] = false;
  add("speedZones", end);
  straight(length + 8.0);
}

void TrackBuilder::obstacles(const std::vector<Obstacle>& list, double spacing) {
  const double total = spacing * static_cast<double>(list.size() + 1);
  const Point origin = pos_;
  const double yaw = yaw_;
  road(total, 0.02, 0.0, false);
  // Where the line runs beside each hazard: the middle of the other half of the road.
  const double lane = std::min(1.8, width / 2 - 1.4);
  for (size_t i = 0; i < list.size(); ++i) {
    const Obstacle& o = list[i];
    const double f = spacing * static_cast<double>(i + 1);
    ++names_;
    Json h;
    if (o.spinning) {
      const double arm = std::min(2.6, width / 2 - 0.6);
      h = box("Spinner", local(o.side * (width / 2 - arm / 2 - 0.1), 0.9, f), {arm, 0.35, 0.35}, yaw_);
      h["params"] = {{"rotateAxis", "Y"}, {"rotateSpeed", 120 * o.side}};
    } else {
      h = box("Block", local(o.side * (width / 4 + 0.2), 0.7, f), {width / 2 - 0.4, 1.4, 0.8}, yaw_);
      h["material"] = "stripes";
    }
    if (o.delay >= 0.0) h["params"]["delay"] = std::round(o.delay * 10.0) / 10.0;
    add("hazards", h);
  }
  // The line swings smoothly from lane to lane, with a point every few metres so that the
  // bot reads the bends for what they are.
  auto lateral = [&](double f) {
    const double k = f / spacing;
    const int i = static_cast<int>(std::floor(k));
    auto at = [&](int n) {
      if (n <= 0 || n > static_cast<int>(list.size())) return 0.0;
      return -list[static_cast<size_t>(n - 1)].side * lane;
    };
    const double t = k - i;
    const double s = 0.5 - 0.5 * std::cos(t * kPi);
    return at(i) + (at(i + 1) - at(i)) * s;
  };
  for (double f = kWeaveSample; f < total - 1e-6; f += kWeaveSample) {
    const Point p = local(lateral(f), 0.0, f);
    routePointAt(p, kWeavePace);
  }
  pos_ = origin;
  yaw_ = yaw;
  advance(total);
  routePoint();
}

// Crates alternate sides from firstSide, each with its outer face 0.2 m inside the road's edge;
// the line stays in the middle.
void TrackBuilder::props(int count, double spacing, int firstSide) {
  const double total = spacing * (count + 1);
  road(total, 0.02, 0.0, false);
  for (int i = 0; i < count; ++i) {
    const int side = (i % 2 == 0) ? firstSide : -firstSide;
    ++names_;
    Json crate = box("Crate", local(side * (width / 2 - 0.7), 0.5, spacing * (i + 1)), {1.0, 1.0, 1.0}, yaw_);
    crate["params"] = {{"mass", 8}, {"force", 3}};
    add("props", crate);
  }
  advance(total);
  routePoint();
}

void TrackBuilder::windmill(int side, double distance) {
  const double off = side * (width / 2 + distance);
  ++names_;
  Json island = box("Island", local(off, -0.4, 0.0), {9.0, 0.6, 9.0}, yaw_);
  island["color"] = kGrass;
  island["material"] = "grass";
  add("track", island);
  ++names_;
  Json tower = box("MillTower", local(off, 4.0, 0.0), {0.8, 8.0, 0.8}, yaw_);
  tower["color"] = kWhite;
  tower["material"] = "concrete";
  add("track", tower);
  ++names_;
  Json blades = box("MillBlades", local(off, 7.0, -0.7), {0.4, 7.0, 0.2}, yaw_);
  blades["color"] = kWhite;
  blades["material"] = "planks";
  blades["params"] = {{"rotateAxis", "Z"}, {"rotateSpeed", 45 * side}};
  add("track", blades);
  // The cursor never goes out to the island, so the bounds must be widened here for the water to
  // reach around it.
  cover(local(off, 0.0, 0.0), 6.0);
}

void TrackBuilder::checkpoint() {
  lastCheckpoint_ = routeSeconds();
  ++names_;
  Json cp = box("CheckPoint", local(0.0, 2.0, 0.0), {width, 4.0, 0.5}, yaw_);
  // In a bend the respawn stands just past the flags, on the bend's own road.
  cp["respawn"] = {{"position", vec(0.0, -1.5, inBend_ ? 1.0 : 3.0)}};
  add("checkpoints", cp);
  if (!inBend_) straight(8.0);
}

// Leaves the cursor alone; the order of calls is the order of the objectives.
void TrackBuilder::gate(const std::string& instruction) {
  Json fp = {{"position", vec(local(0.0, 2.0, 0.0))}};
  if (std::fabs(std::fmod(yaw_ + 360.0, 360.0)) > 1e-9) fp["rotation"] = vec(0.0, std::fmod(yaw_ + 360.0, 360.0), 0.0);
  fp["size"] = vec(width + 2.0, 4.0, 1.0);
  objectives_.push_back({{"Instruction", instruction}, {"FinishPoint", fp}});
}

TrackBuilder::Json TrackBuilder::sections() const {
  // Works on a copy, so calling this again does not add the water twice.
  Json out = sections_;
  // Water under the whole level: whatever leaves the road is caught and revived.
  const double margin = 30.0;
  Json water = {{"name", "Water"},
                {"position", vec((minX_ + maxX_) / 2, -2.2, (minZ_ + maxZ_) / 2)},
                {"size", vec(maxX_ - minX_ + 2 * margin, 2.0, maxZ_ - minZ_ + 2 * margin)},
                {"color", kWater}};
  if (!out.contains("failZones")) out["failZones"] = Json::array();
  out["failZones"].insert(out["failZones"].begin(), water);
  return out;
}

}  // namespace crank::trackgen
