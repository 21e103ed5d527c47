#pragma once
// When a game controller should shake: once when the bike goes down, and on a landing after a
// long flight or a sketchy one. Fed the bike's state every frame; a scene change (a new bike)
// starts it afresh without shaking for what the old bike did.

#include <optional>

namespace crank {

struct Rumble {
  float low = 0, high = 0;  // motor strengths 0..1
  int milliseconds = 0;
};

struct BikeFeel {
  long long bikeId = 0;  // which bike this is (0: none)
  bool crashed = false;
  int landings = 0;          // landings judged so far
  bool sketchy = false;      // the last landing was a wobble
  float flightSeconds = 0;   // air time before the last landing
};

class RumbleCues {
 public:
  static constexpr float kHardFlight = 0.9f;  // seconds in the air that make a landing hard

  std::optional<Rumble> step(const BikeFeel& bike);

 private:
  BikeFeel last_;
};

}  // namespace crank
