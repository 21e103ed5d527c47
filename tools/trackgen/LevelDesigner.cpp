#include "trackgen/LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "trackgen/JumpPhysics.h"
#include "trackgen/SeededRandom.h"
#include "trackgen/TrackBuilder.h"

namespace crank::trackgen {

namespace {

using Json = nlohmann::ordered_json;

enum class Feature { Bend, Hill, Jump, Hazards, Props, Boost, Bridge };

constexpr double kPi = 3.14159265358979323846;
constexpr double kBotPace = 10.5;      // m/s a steady rider keeps over a whole level
constexpr double kCountdown = 4.5;     // seconds of clock gone before GO
// Run-up pace, km/h, that the gaps are sized for: what the starter bike reaches with ease.
constexpr int kCareerApproach = 40;
constexpr int kMegaApproach = 50;
constexpr double kRunOut = 40.0;       // metres of road past the finish gate to stop in
constexpr int kMegaTopApproach = 70;   // km/h off a drop-in, at the most
constexpr double kDropInSlope = 18.0;  // degrees

const char* const kPlaces[] = {"Harbour", "Canyon", "Lagoon", "Quarry", "Marsh",  "Pier",    "Delta",  "Reef",
                               "Cliff",   "Bay",    "Fjord",  "Dune",   "Cove",   "Orchard", "Island", "Causeway",
                               "Summit",  "Marina", "Estuary", "Boardwalk"};
const char* const kRides[] = {"Run",   "Loop",     "Hop",      "Dash",     "Flight", "Rush",  "Sprint",
                              "Leap",  "Crossing", "Gauntlet", "Spin",     "Rally",  "Drift", "Switchback",
                              "Chase", "Circuit",  "Getaway",  "Showdown", "Tour",   "Trail"};
const char* const kOrdinals[] = {"first", "second", "third", "fourth"};

double round1(double v) { return std::round(v * 10.0) / 10.0; }

// A place and a ride; stepping through the pairs by a number prime to their count gives every
// level of a mode a title of its own.
std::string title(int index) {
  constexpr int kPlaceCount = static_cast<int>(std::size(kPlaces)), kRideCount = static_cast<int>(std::size(kRides));
  const int pair = (index * 37) % (kPlaceCount * kRideCount);
  return std::string(kPlaces[pair / kRideCount]) + " " + kRides[pair % kRideCount];
}

const char* verb(Feature f) {
  switch (f) {
    case Feature::Bend: return "Take the bends";
    case Feature::Hill: return "Climb over the hill";
    case Feature::Jump: return "Clear the jump";
    case Feature::Hazards: return "Dodge the hazards";
    case Feature::Props: return "Barge past the crates";
    case Feature::Boost: return "Hit the speed strip";
    case Feature::Bridge: return "Cross the narrow bridge";
  }
  return "Ride on";
}

// The most telling piece since the last gate names the next instruction.
Feature headline(const std::vector<Feature>& since) {
  for (Feature f : {Feature::Jump, Feature::Hazards, Feature::Bridge, Feature::Hill, Feature::Props, Feature::Bend,
                    Feature::Boost})
    if (std::find(since.begin(), since.end(), f) != since.end()) return f;
  return Feature::Bend;
}

std::string instruction(const std::vector<Feature>& since, int gate, int gates) {
  const std::string what = verb(headline(since));
  if (gate + 1 == gates) return what + " and reach the finish gate";
  return what + " and ride through the " + kOrdinals[std::min(gate, 3)] + " gate";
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
  const double ride = kCountdown + b.routeLength() / kBotPace + b.jumps();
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
    j.landingLength = round1(std::max(j.landingLength, fast - j.gap + 4.0));
  }
  j.approachSpeed = approach;
}

// A kicker of `height` rising at `angle` degrees, a gap as wide as the approach allows and a
// landing ramp at seven tenths of the kicker's height.
JumpPlan tableJump(double height, double angle, double landingLength, double runUp, int approach) {
  JumpPlan j;
  j.rampHeight = round1(height);
  j.rampLength = round1(j.rampHeight / std::tan(angle * kPi / 180.0));
  j.gap = 60.0;
  j.landingHeight = round1(0.7 * j.rampHeight);
  j.landingLength = landingLength;
  j.runUp = runUp;
  fit(j, approach, 0.25);
  return j;
}

JumpPlan careerJump(double d, SeededRandom& rng) {
  JumpPlan j;
  const double size = std::clamp(d + rng.range(-0.15, 0.15), 0.0, 1.0);
  j.rampHeight = round1(1.0 + 1.4 * size);
  j.rampLength = round1(8.0 + 4.0 * size);
  j.gap = round1(3.0 + 5.0 * size);
  if (size > 0.45) {
    j.landingHeight = round1(0.6 * j.rampHeight);
    j.landingLength = round1(8.0 + 8.0 * size);
  }
  j.runUp = 16.0;
  fit(j, kCareerApproach, 0.3);
  return j;
}

Feature pick(double d, Feature last, SeededRandom& rng) {
  struct Weight {
    Feature f;
    double w;
  };
  const Weight table[] = {{Feature::Bend, 3.0},
                          {Feature::Hill, d > 0.05 ? 1.5 : 0.0},
                          {Feature::Jump, 1.2 + 2.5 * d},
                          {Feature::Hazards, d > 0.08 ? 1.0 + 2.0 * d : 0.0},
                          {Feature::Props, 0.8},
                          {Feature::Boost, 0.6},
                          {Feature::Bridge, d > 0.3 ? 1.0 : 0.0}};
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

void lay(Feature f, double d, TrackBuilder& b, SeededRandom& rng) {
  switch (f) {
    case Feature::Bend: {
      const double angle = rng.sign() * rng.range(25.0, 60.0 + 30.0 * d);
      const double radius = round1(rng.range(40.0, 55.0) - 25.0 * d);
      b.curve(round1(angle), radius);
      if (rng.chance(0.4 + 0.3 * d)) {
        b.straight(round1(rng.range(6.0, 12.0)));
        b.curve(round1(-angle * rng.range(0.6, 1.2)), radius);
      }
      break;
    }
    case Feature::Hill: {
      const double height = round1(1.5 + 2.5 * d + rng.range(0.0, 0.8));
      const double slope = (9.0 + 5.0 * d) * kPi / 180.0;
      const double run = round1(height / std::tan(slope));
      b.hill(height, run, round1(rng.range(8.0, 14.0)), run);
      break;
    }
    case Feature::Jump: {
      if (rng.chance(0.5)) b.speedStrip(6.0);
      b.jump(careerJump(d, rng));
      b.straight(round1(rng.range(22.0, 30.0)));
      break;
    }
    case Feature::Hazards: {
      const int n = 2 + static_cast<int>(std::round(3.0 * d));
      std::vector<Obstacle> list;
      int side = static_cast<int>(rng.sign());
      // They pop up shortly before a steady rider gets there.
      const double arrival = kCountdown + b.routeLength() / kBotPace;
      for (int i = 0; i < n; ++i) {
        Obstacle o;
        o.side = side;
        o.spinning = b.width >= 7.0 && rng.chance(0.3 + 0.5 * d);
        if (rng.chance(0.3 + 0.4 * d)) o.delay = std::max(0.0, arrival - 3.0);
        list.push_back(o);
        side = -side;
      }
      b.obstacles(list, round1(16.0 - 3.0 * d));
      break;
    }
    case Feature::Props: {
      if (b.width >= 7.0)
        b.props(3, 9.0, static_cast<int>(rng.sign()));
      else
        b.straight(round1(rng.range(20.0, 30.0)));
      if (rng.chance(0.5)) b.windmill(static_cast<int>(rng.sign()), 12.0);
      break;
    }
    case Feature::Boost: b.speedStrip(round1(rng.range(5.0, 8.0))); break;
    case Feature::Bridge: {
      const double wide = b.width;
      const Json color = b.roadColor;
      b.width = std::max(4.5, round1(wide - 2.5));
      b.roadColor = Json::array({0.55, 0.4, 0.28});
      b.straight(round1(rng.range(25.0, 40.0) + 15.0 * d));
      b.width = wide;
      b.roadColor = color;
      break;
    }
  }
}

bool risky(Feature f) { return f == Feature::Jump || f == Feature::Hazards || f == Feature::Bridge; }

}  // namespace

Json LevelDesigner::career(int index) {
  const double d = static_cast<double>(index - kFirstCareer) / (kLastCareer - kFirstCareer);
  SeededRandom rng(0xC0FFEEull * 131 + static_cast<uint64_t>(index));
  const std::string name = title(index);

  TrackBuilder b(round1(10.0 - 3.5 * d));
  b.verges = d < 0.35;
  b.start(0.0);
  b.straight(16.0);

  const int features = 4 + static_cast<int>(std::round(9.0 * d));
  const int gates = 1 + (index >= 10 ? 1 : 0) + (index >= 30 ? 1 : 0);
  std::vector<Feature> since;
  Feature last = Feature::Bend;
  double lastCheckpoint = 0.0;
  int gate = 0;
  for (int i = 0; i < features; ++i) {
    Feature f = i == 1 ? Feature::Jump : pick(d, last, rng);
    if (risky(f) && b.routeLength() - lastCheckpoint > 60.0) {
      b.checkpoint();
      lastCheckpoint = b.routeLength();
    }
    lay(f, d, b, rng);
    since.push_back(f);
    last = f;
    b.straight(round1(rng.range(10.0, 18.0) - 4.0 * d));
    const bool gateHere = i + 1 == features || (gate + 1 < gates && i + 1 == features * (gate + 1) / gates);
    if (gateHere) {
      b.gate(instruction(since, gate, gates));
      since.clear();
      ++gate;
      b.straight(gate == gates ? kRunOut : 12.0);
    }
  }
  const int seconds = clockSeconds(b, 1.9 - 0.6 * d);
  const int base = 50 + 5 * index;
  return levelFile("Career", index, name,
                   "Generated by tools/trackgen from its level number; change the generator, not this file.", b,
                   seconds, base - base % 10);
}

Json LevelDesigner::megaRamp(int index) {
  const double e = static_cast<double>(index - kFirstMegaRamp) / (kLastMegaRamp - kFirstMegaRamp);
  SeededRandom rng(0xBEEFull * 977 + static_cast<uint64_t>(index));
  const std::string name = "Mega " + title(index + 100);

  TrackBuilder b(round1(12.0 - 2.0 * e));
  // A tower, a drop-in as steep as the bike rides safely, and the mega kicker at its foot: the
  // drop gives the speed that pedalling never could.
  const double height = round1(14.0 + 12.0 * e);
  b.start(height);
  b.straight(10.0);
  b.dropIn(height, round1(height / std::tan(kDropInSlope * kPi / 180.0)), 0);
  const double natural = std::sqrt(2.0 * JumpPhysics::kG * height) * 3.6;
  // Asked a little below what the drop gives, so that every bike gets there.
  const int launch = static_cast<int>(std::min(natural * 0.8, static_cast<double>(kMegaTopApproach)));
  b.straight(12.0);
  b.jump(tableJump(3.5 + 2.5 * e, 16.0 + 6.0 * e, 30.0, 10.0, launch));
  b.straight(30.0);

  // Later levels go on at pedalling pace, with more kickers among the bends and hills.
  const int more = index <= 2 ? 0 : index <= 5 ? 2 : index <= 8 ? 3 : 4;
  const int gates = 1 + (index >= 4 ? 1 : 0) + (index >= 8 ? 1 : 0);
  const double d = 0.5 + 0.5 * e;  // the pedalling part rides like the second half of Career
  std::vector<Feature> since{Feature::Jump};
  Feature last = Feature::Jump;
  int gate = 0;
  for (int i = 0; i < more; ++i) {
    if (gate + 1 < gates && i == more * (gate + 1) / gates) {
      b.gate(gate == 0 ? "Fly the mega ramp and ride through the first gate"
                       : instruction(since, gate, gates));
      since.clear();
      ++gate;
      b.straight(10.0);
    }
    const Feature f = i % 2 == 0 ? Feature::Jump : pick(d, last, rng);
    if (risky(f)) b.checkpoint();
    if (f == Feature::Jump) {
      if (i == 0) b.curve(round1(rng.sign() * rng.range(40.0, 70.0)), 45.0);
      b.straight(12.0);
      b.jump(tableJump(2.5 + 1.0 * e, 15.0, 20.0, 18.0, kMegaApproach));
      b.straight(24.0);
    } else {
      lay(f, d, b, rng);
      b.straight(12.0);
    }
    if (rng.chance(0.4)) b.windmill(static_cast<int>(rng.sign()), 14.0);
    since.push_back(f);
    last = f;
  }
  b.gate(more == 0 ? "Fly the mega ramp and land by the finish gate" : instruction(since, gate, gates));
  b.straight(kRunOut);
  const int seconds = clockSeconds(b, 1.8 - 0.4 * e);
  return levelFile("MegaRamp", index, name,
                   "Generated by tools/trackgen from its level number; change the generator, not this file.", b,
                   seconds, 200 + 50 * index);
}

}  // namespace crank::trackgen
