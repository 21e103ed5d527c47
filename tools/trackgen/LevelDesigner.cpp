#include "trackgen/LevelDesigner.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "trackgen/JumpPhysics.h"
#include "trackgen/SeededRandom.h"
#include "trackgen/TrackBuilder.h"

namespace crank::trackgen {

namespace {

using Json = nlohmann::ordered_json;

enum class Feature { Bend, Hill, Jump, Gap, Rollers, Drop, Berm, Hazards, Props, Boost, Bridge, WallRide };

constexpr double kPi = 3.14159265358979323846;
constexpr double kCountdown = 4.5;     // seconds of clock gone before GO
// Run-up pace, km/h, that the gaps are sized for: what the starter bike reaches with ease.
constexpr int kCareerApproach = 40;
constexpr int kMegaApproach = 50;
constexpr double kRunOut = 40.0;       // metres of road past the finish gate to stop in
constexpr int kMegaTopApproach = 85;   // km/h off a drop-in, at the most
// Share of the run-up pace a rider still has where a tall kicker starts to climb, which its gap
// is sized for: the climb costs more than its height in speed (measured on the starter bike).
constexpr double kMegaKickerPace = 0.85;
constexpr double kDropInSlope = 20.0;  // degrees
// Seconds of riding a fall may cost at the most: a checkpoint comes before any piece that
// would take the stretch since the last one past this.
constexpr double kFallBudget = 6.0;

const char* const kPlaces[] = {"Harbour", "Canyon", "Lagoon", "Quarry", "Marsh",  "Pier",    "Delta",  "Reef",
                               "Cliff",   "Bay",    "Fjord",  "Dune",   "Cove",   "Orchard", "Island", "Causeway",
                               "Summit",  "Marina", "Estuary", "Boardwalk"};
const char* const kRides[] = {"Run",   "Loop",     "Hop",      "Dash",     "Flight", "Rush",  "Sprint",
                              "Leap",  "Crossing", "Gauntlet", "Spin",     "Rally",  "Drift", "Switchback",
                              "Chase", "Circuit",  "Getaway",  "Showdown", "Tour",   "Trail"};
const char* const kOrdinals[] = {"first", "second", "third", "fourth"};
const char* const kCounts[] = {"no", "one", "two", "three", "four", "five", "six", "seven"};

double round1(double v) { return std::round(v * 10.0) / 10.0; }

constexpr int kPlaceCount = static_cast<int>(std::size(kPlaces)), kRideCount = static_cast<int>(std::size(kRides));

// A place and a ride; stepping through the pairs by a number prime to their count gives every
// level of a mode a title of its own.
int titlePair(int index) { return (index * 37) % (kPlaceCount * kRideCount); }
std::string place(int index) { return kPlaces[titlePair(index) / kRideCount]; }
std::string title(int index) { return place(index) + " " + kRides[titlePair(index) % kRideCount]; }

// What a stretch asks of the rider, in the words of its set piece and its measure.
struct Piece {
  Feature f = Feature::Bend;
  int count = 0;       // rollers, hazards, crates
  double size = 0.0;   // metres: gap, drop, hill
  double angle = 0.0;  // degrees: bends
};

std::string phrase(const Piece& p, int variant) {
  char buf[96];
  const char* n = kCounts[std::min(p.count, 7)];
  switch (p.f) {
    case Feature::Bend:
      return variant % 2 ? (std::fabs(p.angle) > 70.0 ? "Read the chevrons through the hairpin" : "Read the chevrons through the bend")
                         : (std::fabs(p.angle) > 70.0 ? "Brake for the tight turn" : "Lean into the sweeping bend");
    case Feature::Hill: std::snprintf(buf, sizeof buf, "Climb the %.0f m hill", p.size); return buf;
    case Feature::Jump:
      std::snprintf(buf, sizeof buf, variant % 2 ? "Fly the %.0f m water gap onto the landing ramp" : "Clear the %.0f m gap over the water",
                    p.size);
      return buf;
    case Feature::Gap: std::snprintf(buf, sizeof buf, "Hop the %.0f m ditch", p.size); return buf;
    case Feature::Rollers:
      std::snprintf(buf, sizeof buf, variant % 2 ? "Pump over the %s rollers" : "Ride the rhythm of %s rollers", n);
      return buf;
    case Feature::Drop: std::snprintf(buf, sizeof buf, "Roll off the %.1f m drop", p.size); return buf;
    case Feature::Berm: return variant % 2 ? "Lean through the banked hairpin" : "Carve round the railed berm";
    case Feature::Hazards: std::snprintf(buf, sizeof buf, "Weave past %s hazards", n); return buf;
    case Feature::Props: return variant % 2 ? "Barge through the crates" : "Knock the crates aside";
    case Feature::Boost: return "Sprint down the speed strip";
    case Feature::Bridge: return variant % 2 ? "Keep straight on the narrow bridge" : "Cross the railed bridge";
    case Feature::WallRide:
      return variant % 2 ? "Ride high round the wall" : "Carry your speed up onto the wall ride";
  }
  return "Ride on";
}

// How much a piece tells about its stretch: the first telling piece names the instruction.
int weight(Feature f) {
  switch (f) {
    case Feature::WallRide: return 4;
    case Feature::Jump: case Feature::Drop: case Feature::Berm: case Feature::Rollers: return 3;
    case Feature::Gap: case Feature::Hazards: case Feature::Bridge: return 2;
    case Feature::Hill: case Feature::Props: return 1;
    default: return 0;
  }
}

// Two telling pieces of the stretch since the last gate, then the gate.
std::string instruction(const std::vector<Piece>& since, int gate, int gates, int variant) {
  std::vector<Piece> ranked = since;
  std::stable_sort(ranked.begin(), ranked.end(), [](const Piece& a, const Piece& b) { return weight(a.f) > weight(b.f); });
  std::string what = ranked.empty() ? "Ride on" : phrase(ranked[0], variant);
  for (size_t i = 1; i < ranked.size(); ++i)
    if (ranked[i].f != ranked[0].f) {
      std::string next = phrase(ranked[i], variant + 1);
      next[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(next[0])));
      what += ", " + next;
      break;
    }
  if (gate + 1 == gates) return what + ", and reach the finish";
  return what + ", then the " + std::string(kOrdinals[std::min(gate, 3)]) + " gate";
}

Json rewardBands(int base) {
  auto band = [](int lo, int hi, int coins) {
    return Json{{"MinTime", lo}, {"MaxTime", hi},
                {"RewardInfo", Json::array({{{"RewardType", "Coins"}, {"RewardAmount", coins}}})}};
  };
  return Json::array({band(0, 39, base), band(40, 69, 2 * base), band(70, 100, 3 * base)});
}

// Seconds on the clock: the line at a steady pace, the countdown, a second per jump for the
// flight, times the slack the level allows; rounded up to five seconds.
int clockSeconds(const TrackBuilder& b, double slack) {
  const double ride = kCountdown + b.routeSeconds() + b.jumps();
  return static_cast<int>(std::ceil(ride * slack / 5.0)) * 5;
}

// Each run of Career levels has a look of its own; the mega ramps stand on the harbour's piers.
const char* environment(const char* mode, int index) {
  if (std::string(mode) != "Career") return "Harbour";
  static const char* const kLooks[] = {"Park", "Forest", "Desert", "Harbour", "City"};
  return kLooks[std::min(4, (index - 1) / 11)];
}

Json levelFile(const char* mode, int index, const std::string& name, const std::string& comment, const TrackBuilder& b,
               int seconds, int rewardBase) {
  Json level;
  level["comment"] = comment;
  level["mode"] = mode;
  level["index"] = index;
  level["title"] = name;
  level["environment"] = environment(mode, index);
  level["isTimeBased"] = true;
  level["Minutes"] = seconds / 60;
  level["Seconds"] = seconds % 60;
  level["GiveReward"] = true;
  level["RewardLevels"] = rewardBands(rewardBase);
  level["start"] = b.startPose();
  level["Objectives"] = b.objectives();
  const Json sections = b.sections();
  for (auto it = sections.begin(); it != sections.end(); ++it) level[it.key()] = it.value();
  level["route"] = b.route();
  return level;
}

// Sizes a jump for a rider who meets the ramp at `approach` km/h (the pace the line asks for
// on the run-up): the gap leaves `margin` of its reach to spare, so that a slower take-off
// still lands; the landing runs as far as a rider a third faster flies.
void fit(JumpPlan& j, int approach, double margin) {
  const double v = approach / 3.6;
  const double reach = JumpPhysics::reach(JumpPhysics::lipSpeed(v, j.rampHeight), j.rampHeight, j.rampLength,
                                          j.landingHeight);
  j.gap = round1(std::min(j.gap, reach * (1.0 - margin)));
  if (j.landingHeight > 0.0) {
    const double fast = JumpPhysics::reach(JumpPhysics::lipSpeed(v * 1.33, j.rampHeight), j.rampHeight, j.rampLength, 0.0);
    j.landingLength = round1(std::max(j.landingLength, fast - j.gap - j.deck + 4.0));
  }
  j.approachSpeed = approach;
}

// A kicker of `height` rising at `angle` degrees on average (bent in `bends` planks), a gap as
// wide as the approach allows and a landing ramp at `landing` of the kicker's height.
JumpPlan tableJump(double height, double angle, double landingLength, double runUp, int approach, int bends = 1,
                   double landing = 0.7) {
  JumpPlan j;
  j.rampHeight = round1(height);
  j.rampLength = round1(j.rampHeight / std::tan(angle * kPi / 180.0));
  j.bends = bends;
  j.gap = 60.0;
  j.landingHeight = round1(landing * j.rampHeight);
  j.landingLength = landingLength;
  j.runUp = runUp;
  fit(j, approach, 0.25);
  return j;
}

JumpPlan careerJump(double d, SeededRandom& rng) {
  JumpPlan j;
  const double size = std::clamp(d + rng.range(-0.15, 0.15), 0.0, 1.0);
  j.rampHeight = round1(1.0 + 1.6 * size);
  j.rampLength = round1(8.0 + 4.0 * size);
  j.gap = round1(3.0 + 6.0 * size);
  j.landingHeight = round1(0.6 * j.rampHeight);
  j.landingLength = round1(8.0 + 8.0 * size);
  j.runUp = 16.0;
  fit(j, kCareerApproach, 0.3);
  return j;
}

Feature pick(double d, Feature last, SeededRandom& rng) {
  struct Weight {
    Feature f;
    double w;
  };
  const Weight table[] = {{Feature::Bend, 2.5},
                          {Feature::Hill, d > 0.05 ? 1.0 : 0.0},
                          {Feature::Jump, 0.8 + 2.0 * d},
                          {Feature::Gap, d > 0.1 ? 0.8 : 0.0},
                          {Feature::Rollers, 1.0},
                          {Feature::Drop, d > 0.08 ? 0.9 : 0.0},
                          {Feature::Berm, d > 0.12 ? 0.9 : 0.0},
                          {Feature::Hazards, d > 0.1 ? 0.8 + 1.5 * d : 0.0},
                          {Feature::Props, 0.6},
                          {Feature::Boost, 0.4},
                          {Feature::Bridge, d > 0.3 ? 0.8 : 0.0}};
  for (int tries = 0; tries < 8; ++tries) {
    double total = 0.0;
    for (const Weight& w : table) total += w.w;
    double r = rng.range(0.0, total);
    Feature chosen = Feature::Bend;
    for (const Weight& w : table) {
      if (r < w.w) {
        chosen = w.f;
        break;
      }
      r -= w.w;
    }
    if (chosen != last || chosen == Feature::Bend) return chosen;
  }
  return Feature::Bend;
}

// Lays one part of a set piece, after a checkpoint when the stretch since the last one would
// otherwise run past what a fall may cost: the part is tried on a copy first to see how long
// it rides.
// (The ride since the checkpoint is taken after the part is laid: a slow part ahead also slows
// the road that leads to it.)
template <typename Lay>
void part(TrackBuilder& b, Lay&& lay) {
  TrackBuilder trial = b;
  lay(trial);
  if (trial.sinceCheckpoint() > kFallBudget) b.checkpoint();
  lay(b);
}

// A bend in two halves, so that a checkpoint can stand in the middle of a long one.
void bend(TrackBuilder& b, double angle, double radius, double bank) {
  part(b, [&](TrackBuilder& t) { t.curve(angle / 2, radius, bank, true, false); });
  part(b, [&](TrackBuilder& t) { t.curve(angle / 2, radius, bank, false, true); });
}

Piece lay(Feature f, double d, TrackBuilder& b, SeededRandom& rng) {
  Piece p;
  p.f = f;
  switch (f) {
    case Feature::Bend: {
      const double angle = round1(rng.sign() * rng.range(25.0, 50.0 + 50.0 * d));
      const double radius = round1(rng.range(55.0, 65.0) - 28.0 * d);
      p.angle = angle;
      bend(b, angle, radius, -1.0);
      if (rng.chance(0.3 + 0.4 * d)) {
        const double between = round1(rng.range(8.0, 14.0)), back = round1(-angle * rng.range(0.6, 1.2));
        part(b, [&](TrackBuilder& t) { t.straight(between); });
        bend(b, back, radius, -1.0);
      }
      break;
    }
    case Feature::Hill: {
      const double height = round1(1.5 + 2.5 * d + rng.range(0.0, 0.8));
      const double slope = (9.0 + 5.0 * d) * kPi / 180.0;
      const double run = round1(height / std::tan(slope)), top = round1(rng.range(8.0, 14.0));
      p.size = height;
      part(b, [&](TrackBuilder& t) { t.hill(height, run, top, run); });
      break;
    }
    case Feature::Jump: {
      if (rng.chance(0.5)) part(b, [&](TrackBuilder& t) { t.speedStrip(6.0); });
      const JumpPlan j = careerJump(d, rng);
      p.size = std::max(1.0, j.gap);
      part(b, [&](TrackBuilder& t) { t.jump(j); });
      const double out = round1(rng.range(18.0, 24.0));
      part(b, [&](TrackBuilder& t) { t.straight(out); });
      break;
    }
    case Feature::Gap: {
      JumpPlan j;
      j.rampHeight = round1(0.6 + 0.6 * d);
      j.rampLength = round1(5.0 + 2.0 * d);
      j.gap = round1(2.0 + 2.5 * d + rng.range(0.0, 0.8));
      j.runUp = 12.0;
      fit(j, kCareerApproach, 0.35);
      p.size = std::max(1.0, j.gap);
      part(b, [&](TrackBuilder& t) {
        t.jump(j);
        t.straight(16.0);
      });
      break;
    }
    case Feature::Rollers: {
      p.count = 3 + static_cast<int>(std::round(rng.range(0.0, 1.0) + 2.0 * d));
      const double height = round1(0.5 + 0.5 * d), length = round1(4.5 + rng.range(0.0, 1.0));
      // In runs of three at the most, so that a checkpoint can come between them.
      for (int left = p.count; left > 0; left -= 3) {
        const int run = left > 3 && left < 6 ? left - left / 2 : std::min(left, 3);
        left += 3 - run;
        part(b, [&](TrackBuilder& t) {
          t.rollers(run, height, length);
          t.straight(left > run ? 4.0 : 8.0);
        });
      }
      break;
    }
    case Feature::Drop: {
      p.size = round1(1.6 + 1.6 * d + rng.range(0.0, 0.4));
      const double deck = round1(rng.range(6.0, 10.0));
      part(b, [&](TrackBuilder& t) { t.drop(p.size, deck); });
      part(b, [&](TrackBuilder& t) { t.straight(10.0); });
      break;
    }
    case Feature::Berm: {
      p.angle = round1(rng.sign() * rng.range(80.0, 120.0));
      const double radius = round1(30.0 - 6.0 * d), bank = round1(18.0 + 10.0 * d);
      // Barriers both sides instead of verges: the bend leans as far as its width allows.
      const bool verges = b.verges, rails = b.rails;
      b.verges = false;
      b.rails = true;
      bend(b, p.angle, radius, bank);
      b.verges = verges;
      b.rails = rails;
      break;
    }
    case Feature::Hazards: {
      p.count = 2 + static_cast<int>(std::round(2.0 * d));
      std::vector<Obstacle> list;
      int side = static_cast<int>(rng.sign());
      const double spacing = round1(14.0 - 2.0 * d);
      // They pop up shortly before a steady rider gets there.
      const double arrival = kCountdown + b.routeSeconds();
      for (int i = 0; i < p.count; ++i) {
        Obstacle o;
        o.side = side;
        o.spinning = b.width >= 7.0 && rng.chance(0.3 + 0.5 * d);
        if (rng.chance(0.3 + 0.4 * d)) o.delay = std::max(0.0, arrival - 3.0);
        list.push_back(o);
        side = -side;
      }
      // In runs of two, so that a checkpoint can come between them.
      for (size_t k = 0; k < list.size(); k += 2) {
        const std::vector<Obstacle> run(list.begin() + static_cast<long>(k),
                                        list.begin() + static_cast<long>(std::min(list.size(), k + 2)));
        part(b, [&](TrackBuilder& t) { t.obstacles(run, spacing); });
      }
      break;
    }
    case Feature::Props: {
      p.count = 3;
      const int side = static_cast<int>(rng.sign());
      part(b, [&](TrackBuilder& t) { t.props(3, 9.0, side); });
      if (rng.chance(0.5)) b.windmill(static_cast<int>(rng.sign()), 12.0);
      break;
    }
    case Feature::Boost: {
      const double length = round1(rng.range(5.0, 8.0));
      part(b, [&](TrackBuilder& t) { t.speedStrip(length); });
      break;
    }
    case Feature::WallRide: {
      // A tight bend on a narrow road, so that the wall's lean is what carries the rider
      // round at a pedalling pace.
      p.angle = round1(rng.sign() * rng.range(100.0, 150.0));
      const double steepest = round1(62.0 + 8.0 * d);
      const double wide = b.width;
      const bool verges = b.verges, rails = b.rails;
      part(b, [&](TrackBuilder& t) { t.straight(10.0); });
      b.checkpoint();
      b.speedStrip(6.0);
      b.width = 5.0;
      b.verges = b.rails = false;
      b.straight(12.0);
      b.wallRide(p.angle, 5.0, steepest);
      b.width = wide;
      b.verges = verges;
      b.rails = rails;
      break;
    }
    case Feature::Bridge: {
      const double length = round1(rng.range(25.0, 40.0) + 10.0 * d);
      part(b, [&](TrackBuilder& t) {
        const double wide = t.width;
        const Json color = t.roadColor;
        const bool verges = t.verges, rails = t.rails;
        t.width = std::max(6.0, round1(wide - 2.0));
        t.roadColor = Json::array({0.55, 0.4, 0.28});
        t.verges = false;
        t.rails = true;
        t.straight(length);
        t.width = wide;
        t.roadColor = color;
        t.verges = verges;
        t.rails = rails;
      });
      break;
    }
  }
  return p;
}

// Career 4-10 ease a new rider in; the rest climb steadily to the hardest.
double careerSkill(int index) {
  if (index <= 10) return 0.02 * (index - 4);
  return 0.12 + 0.88 * (index - 11) / (55.0 - 11.0);
}

// The first set piece of each level: the runs of Career open differently.
Feature opening(int index) {
  static const Feature kEarly[] = {Feature::Rollers, Feature::Bend, Feature::Jump, Feature::Props,
                                   Feature::Rollers, Feature::Jump, Feature::Hill};
  static const Feature kLater[] = {Feature::Drop,  Feature::Berm,    Feature::Rollers, Feature::Jump,
                                   Feature::Gap,   Feature::Hazards, Feature::Bridge,  Feature::Drop,
                                   Feature::Jump,  Feature::Berm,    Feature::Hill};
  if (index <= 10) return kEarly[(index - 4) % std::size(kEarly)];
  return kLater[(index - 11) % std::size(kLater)];
}

// The set pieces a few Career levels add after their opening: wall rides every seventh level
// from the second run on.
std::optional<Feature> special(int index) {
  if (index >= 12 && index % 7 == 5) return Feature::WallRide;
  return std::nullopt;
}

}  // namespace

Json LevelDesigner::career(int index, std::set<std::string>* used) {
  const double d = careerSkill(index);
  SeededRandom rng(0xC0FFEEull * 131 + static_cast<uint64_t>(index));
  const std::string name = title(index);

  // Wide roads with grass verges and barriers for the first levels; narrower and more open
  // later, but every bend keeps a barrier on its outside and leans into the turn.
  TrackBuilder b(round1(12.0 - 4.0 * d));
  b.verges = d < 0.45;
  b.rails = d < 0.2;
  b.bendBank = round1(4.0 + 4.0 * d);
  b.start(0.0);
  b.straight(16.0);

  const int features = 4 + static_cast<int>(std::round(9.0 * d));
  const int gates = 1 + (index >= 10 ? 1 : 0) + (index >= 30 ? 1 : 0);
  std::vector<Piece> since;
  Feature last = Feature::Bend;
  int gate = 0;
  for (int i = 0; i < features; ++i) {
    const Feature f = i == 0 ? opening(index) : pick(d, last, rng);
    const double gap = round1(rng.range(10.0, 18.0) - 4.0 * d);
    since.push_back(lay(f, d, b, rng));
    last = f;
    part(b, [&](TrackBuilder& t) { t.straight(gap); });
    if (i == 0 && special(index)) {
      SeededRandom own(0x5EEDull * 71 + static_cast<uint64_t>(index));
      since.push_back(lay(*special(index), d, b, own));
      part(b, [&](TrackBuilder& t) { t.straight(gap); });
    }
    const bool gateHere = i + 1 == features || (gate + 1 < gates && i + 1 == features * (gate + 1) / gates);
    if (gateHere) {
      std::string text = instruction(since, gate, gates, index);
      // Every instruction of the Career is a text of its own.
      if (used && used->count(text)) text += " at the " + place(index);
      if (used && used->count(text)) text += " (" + name + ")";
      if (used) used->insert(text);
      b.gate(text);
      since.clear();
      ++gate;
      if (gate == gates)
        b.straight(kRunOut);
      else
        part(b, [&](TrackBuilder& t) { t.straight(12.0); });
    }
  }
  const int seconds = clockSeconds(b, 1.7 - 0.55 * d);
  const int base = 50 + 5 * index;
  return levelFile("Career", index, name,
                   "Generated by tools/trackgen from its level number; change the generator, not this file.", b,
                   seconds, base - base % 10);
}

Json LevelDesigner::megaRamp(int index) {
  // How far along the mode the level is, 0 at Mega Ramp 2 and 1 at the last. Mega Ramp 1, the
  // first a newcomer meets, is gentler still (below 0): the lowest tower, the least speed and
  // the widest road, with a kicker no smaller than the 10 m that makes a mega ramp.
  const double e = static_cast<double>(index - 2) / (kLastMegaRamp - 2);
  SeededRandom rng(0xBEEFull * 977 + static_cast<uint64_t>(index));
  const std::string name = "Mega " + title(index + 100);

  TrackBuilder b(e < 0.0 ? 14.0 : round1(12.0 - 2.0 * e));
  b.rails = true;
  b.bendBank = 6.0;
  // A tower, a drop-in as steep as the bike rides safely, and the mega kicker at its foot: the
  // drop gives the speed that pedalling never could.
  const double height = round1(28.0 + 10.0 * e);
  b.start(height);
  b.straight(10.0);
  b.dropIn(height, round1(height / std::tan(kDropInSlope * kPi / 180.0)), 0);
  const double natural = std::sqrt(2.0 * JumpPhysics::kG * height) * 3.6;
  // Asked a little below what the drop gives, so that every bike gets there.
  const int launch = static_cast<int>(std::min(natural * 0.8, static_cast<double>(kMegaTopApproach)));
  b.straight(14.0);
  const double kick = round1(std::max(10.0, 10.0 + 2.0 * e));
  JumpPlan mega = tableJump(kick, 26.0, 30.0, 12.0, static_cast<int>(launch * kMegaKickerPace), 4, 0.7);
  mega.approachSpeed = launch;
  b.jump(mega);
  // A checkpoint soon after the landing, so that a fall on the way on does not send the rider
  // back up the tower.
  b.straight(6.0);
  b.checkpoint();
  b.straight(26.0);

  // Later levels go on at pedalling pace, with more kickers among the bends and hills.
  const int more = index <= 2 ? 0 : index <= 5 ? 2 : index <= 8 ? 3 : 4;
  const int gates = 1 + (index >= 4 ? 1 : 0) + (index >= 8 ? 1 : 0);
  const double d = 0.5 + 0.5 * e;  // the pedalling part rides like the second half of Career
  std::vector<Piece> since{Piece{Feature::Jump, 0, mega.gap, 0.0}};
  Feature last = Feature::Jump;
  int gate = 0;
  for (int i = 0; i < more; ++i) {
    if (gate + 1 < gates && i == more * (gate + 1) / gates) {
      b.gate(gate == 0 ? "Fly the mega ramp and ride through the first gate" : instruction(since, gate, gates, index));
      since.clear();
      ++gate;
      b.straight(10.0);
    }
    const Feature f = i % 2 == 0 ? Feature::Jump : pick(d, last, rng);
    if (f == Feature::Jump) {
      if (b.sinceCheckpoint() > 2.0) b.checkpoint();
      if (i == 0) b.curve(round1(rng.sign() * rng.range(40.0, 70.0)), 45.0);
      b.straight(12.0);
      const JumpPlan j = tableJump(2.5 + 1.0 * e, 15.0, 20.0, 18.0, kMegaApproach);
      b.jump(j);
      b.straight(24.0);
      since.push_back(Piece{Feature::Jump, 0, j.gap, 0.0});
    } else {
      since.push_back(lay(f, d, b, rng));
      b.straight(12.0);
    }
    if (rng.chance(0.4)) b.windmill(static_cast<int>(rng.sign()), 14.0);
    last = f;
  }
  b.gate(more == 0 ? "Fly the mega ramp and land by the finish gate" : instruction(since, gate, gates, index));
  b.straight(kRunOut);
  const int seconds = clockSeconds(b, 1.8 - 0.4 * e);
  return levelFile("MegaRamp", index, name,
                   "Generated by tools/trackgen from its level number; change the generator, not this file.", b,
                   seconds, 200 + 50 * index);
}

}  // namespace crank::trackgen
