#pragma once
// The ride's running sound as a few numbers: how fast the tyres roll on the ground, how
// fast the air goes by, whether the bike flies and whether the hub freewheels. The bike
// writes them every frame; the window program's synthesiser turns them into tyre roll,
// freewheel clicks and wind. Headless, they are bookkeeping only.

namespace crank {

struct RideSound {
  float rollSpeed = 0.0f;   // m/s of tyre on the ground, 0 in the air
  float wheelSpeed = 0.0f;  // m/s of the rear wheel's rim, on the ground or not
  float airSpeed = 0.0f;    // m/s through the air
  bool airborne = false;
  bool freewheeling = false;  // turning without being pedalled: the hub's pawls click
};

class RideAudio {
 public:
  static void set(const RideSound& s);
  static const RideSound& state();
  static void clear();  // silence: no ride going on
};

}  // namespace crank
