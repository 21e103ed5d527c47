#include "platform/bicycle/BikeStyle.h"

namespace crank {

namespace {

std::vector<BikeStyle> makeStyles() {
  using F = BikeStyle::Fork;
  using B = BikeStyle::Bars;
  using W = BikeStyle::Wheel;
  std::vector<BikeStyle> s;
  BikeStyle b;

  b = {};  // small, low frame, tall bars with a cross brace, pegs
  b.name = "bmx";
  b.headTop = {0, 0.84f, 0.40f}, b.headBottom = {0, 0.72f, 0.43f};
  b.seatCluster = {0, 0.72f, -0.16f}, b.saddle = {0, 0.8f, -0.22f};
  b.tube = 0.048f, b.stay = 0.03f, b.bars = B::Bmx, b.barWidth = 0.72f, b.barRise = 0.22f;
  b.stem = {0, 0.05f, 0.04f}, b.tyre = 0.058f, b.pegs = true, b.accentRims = true, b.fullFace = true;
  s.push_back(b);

  b = {};  // slammed saddle, short travel fork, wide riser bar
  b.name = "dirtjump";
  b.headTop = {0, 0.96f, 0.4f}, b.headBottom = {0, 0.82f, 0.44f};
  b.seatCluster = {0, 0.78f, -0.18f}, b.saddle = {0, 0.86f, -0.25f};
  b.tube = 0.055f, b.fork = F::Suspension, b.bars = B::Riser, b.barWidth = 0.76f, b.barRise = 0.1f;
  b.stem = {0, 0.08f, -0.02f}, b.tyre = 0.06f, b.bashGuard = true, b.fullFace = false;
  s.push_back(b);

  b = {};  // cross-country hardtail: tall saddle, flat bar
  b.name = "mountain";
  b.headTop = {0, 1.04f, 0.41f}, b.headBottom = {0, 0.87f, 0.45f};
  b.seatCluster = {0, 0.86f, -0.2f}, b.saddle = {0, 0.93f, -0.3f};
  b.fork = F::Suspension, b.bars = B::Flat, b.barWidth = 0.7f, b.stem = {0, 0.1f, -0.03f};
  b.tyre = 0.055f, b.shorts = true;
  s.push_back(b);

  b = {};  // downhill: dual crown fork, rear shock, fat tubes
  b.name = "downhill";
  b.headTop = {0, 1.0f, 0.42f}, b.headBottom = {0, 0.84f, 0.47f};
  b.seatCluster = {0, 0.8f, -0.17f}, b.saddle = {0, 0.88f, -0.25f};
  b.tube = 0.065f, b.stay = 0.038f, b.fork = F::DualCrown, b.forkSpread = 0.065f, b.rearShock = true;
  b.bars = B::Riser, b.barWidth = 0.78f, b.barRise = 0.06f, b.stem = {0, 0.08f, -0.03f};
  b.tyre = 0.068f, b.bashGuard = true, b.fullFace = true;
  s.push_back(b);

  b = {};  // road: level top tube, drop bars, thin tyres, deep rims
  b.name = "road";
  b.headTop = {0, 1.04f, 0.41f}, b.headBottom = {0, 0.87f, 0.45f};
  b.seatCluster = {0, 0.97f, -0.17f}, b.saddle = {0, 0.94f, -0.3f};
  b.tube = 0.036f, b.stay = 0.022f, b.forkSpread = 0.035f, b.bars = B::Drop, b.barWidth = 0.42f;
  b.stem = {0, 0.06f, 0.0f}, b.tyre = 0.028f, b.front = W::Deep, b.rear = W::Deep, b.shorts = true;
  s.push_back(b);

  b = {};  // fat tyres on wide rims, rigid wide fork
  b.name = "fat";
  b.headTop = {0, 1.0f, 0.41f}, b.headBottom = {0, 0.86f, 0.45f};
  b.seatCluster = {0, 0.86f, -0.2f}, b.saddle = {0, 0.93f, -0.3f};
  b.tube = 0.058f, b.stay = 0.034f, b.forkSpread = 0.1f, b.bars = B::Riser, b.barWidth = 0.74f;
  b.barRise = 0.06f, b.stem = {0, 0.08f, -0.02f}, b.tyre = 0.115f, b.hubWidth = 0.26f;
  s.push_back(b);

  b = {};  // time trial: aero bars, disc rear wheel, saddle forward
  b.name = "timetrial";
  b.headTop = {0, 1.0f, 0.42f}, b.headBottom = {0, 0.85f, 0.46f};
  b.seatCluster = {0, 0.95f, -0.14f}, b.saddle = {0, 0.94f, -0.25f};
  b.tube = 0.04f, b.stay = 0.022f, b.forkSpread = 0.035f, b.bars = B::Aero, b.barWidth = 0.42f;
  b.stem = {0, 0.08f, -0.02f}, b.tyre = 0.026f, b.front = W::Deep, b.rear = W::Disc, b.shorts = true;
  s.push_back(b);

  b = {};  // trials: no saddle, a low stub frame, wide bars, bright rims
  b.name = "trials";
  b.headTop = {0, 0.92f, 0.42f}, b.headBottom = {0, 0.8f, 0.45f};
  b.seatCluster = {0, 0.62f, -0.14f}, b.saddle = {0, 0.0f, 0.0f};
  b.tube = 0.058f, b.stay = 0.032f, b.bars = B::Riser, b.barWidth = 0.78f, b.barRise = 0.12f;
  b.stem = {0, 0.1f, -0.03f}, b.tyre = 0.064f, b.bashGuard = true, b.accentRims = true;
  s.push_back(b);
  return s;
}

}  // namespace

const std::vector<BikeStyle>& BikeStyle::all() {
  static const std::vector<BikeStyle> styles = makeStyles();
  return styles;
}

const BikeStyle& BikeStyle::named(const std::string& name) {
  for (const BikeStyle& s : all())
    if (s.name == name) return s;
  return name == "mountain" ? all().front() : named("mountain");
}

}  // namespace crank
