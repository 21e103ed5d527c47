#pragma once
// Whether a ramp exit shows the stunt camera's orbit, and for how long. The orbit is for the
// big-air ramps of Mega Ramp and Free Stunts, where the flight is long enough to look round
// the rider and come back; it ends early enough for the camera to be behind the bike before
// touchdown. A Career kicker keeps the follow camera: the road after it (often a bend) is
// what the rider needs to see.

namespace crank {

class GameObject;

struct StuntViewPlan {
  // Game seconds kept between the end of the orbit and the touchdown.
  static constexpr float kBackBeforeTouchdown = 0.35f;
  // Shorter orbits than this are a swing, not a look round: none is shown.
  static constexpr float kShortestOrbit = 0.5f;
  // The longest orbit in game seconds: the stunt view's 4.5 s of real time at its 0.4 slow motion.
  static constexpr float kLongestOrbit = 1.8f;

  bool orbit = false;
  float flightSeconds = 0.0f;  // predicted game time to touchdown
  float orbitSeconds = 0.0f;   // game time the orbit lasts, when it is shown

  // For a flight of that length in the game mode (1 Career, 2 Mega Ramp, 3 Free Stunts).
  static StuntViewPlan forFlight(float flightSeconds, int mode);
  // For the bike in the air now (on the ground: no flight, no orbit), in the mode being played.
  static StuntViewPlan forBike(GameObject& bike);
};

}  // namespace crank
