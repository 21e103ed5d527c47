#pragma once
// How one kind of bike looks: where its frame tubes run, its fork, bars, saddle and wheels,
// and how its rider dresses. The physics bike under every style is the same (see
// BikeGeometry), so a style only moves what is drawn.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace crank {

struct BikeStyle {
  enum class Fork { Rigid, Suspension, DualCrown };
  enum class Bars { Flat, Riser, Bmx, Drop, Aero };
  enum class Wheel { Spoked, Deep, Disc };

  std::string name;
  Vec3 headTop, headBottom;  // head tube; the fork turns about headTop
  Vec3 seatCluster;          // top of the seat tube, where the top tube and seat stays meet
  Vec3 saddle;               // saddle centre; no saddle when y is 0
  float tube = 0.05f;        // main tubes' diameter
  float stay = 0.028f;       // chain and seat stays' diameter
  Fork fork = Fork::Rigid;
  float forkSpread = 0.055f; // fork legs either side of the wheel's middle
  bool rearShock = false;    // full suspension: a shock under the top tube
  Bars bars = Bars::Flat;
  float barWidth = 0.68f;
  float barRise = 0.0f;      // bar ends above the clamp
  Vec3 stem{0.0f, 0.06f, 0.06f};  // from headTop to the bar clamp
  float tyre = 0.055f;       // tyre width (and depth)
  float hubWidth = 0.1f;     // rim and hub width scale with it
  Wheel front = Wheel::Spoked, rear = Wheel::Spoked;
  bool pegs = false, bashGuard = false, accentRims = false;
  // The rider: a full-face helmet and long trousers, or an open helmet and shorts.
  bool fullFace = false, shorts = false;

  // The style of that name; an unknown or empty name gives "mountain".
  static const BikeStyle& named(const std::string& name);
  static const std::vector<BikeStyle>& all();
};

}  // namespace crank
