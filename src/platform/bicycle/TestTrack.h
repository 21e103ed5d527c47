#pragma once
// A plain track for trying bikes without level data. A central lane (|x| < kLaneHalfWidth)
// holds, ahead of a rider at the origin facing +Z, a kicker ramp, a gap with a pit below, the
// landing beyond and a wall further on. Beside the lane the ground runs flat the whole way.

namespace crank {

class GameObject;
class Runtime;

class TestTrack {
 public:
  static constexpr float kRampStart = 40.0f;  // z where the ramp leaves the ground
  static constexpr float kRampEnd = 50.0f;    // z of its lip
  static constexpr float kRampHeight = 2.5f;
  static constexpr float kRampWidth = 6.0f;
  static constexpr float kGapEnd = 56.0f;     // z where the landing ground starts
  static constexpr float kPitDepth = 6.0f;
  static constexpr float kWallZ = 120.0f;     // z of the wall's near face
  static constexpr float kWallHeight = 3.0f;
  static constexpr float kLaneHalfWidth = 6.0f;
  static constexpr float kGroundHalfWidth = 20.0f;
  static constexpr float kGroundStart = -30.0f;
  static constexpr float kGroundEnd = 200.0f;

  // Builds the track as children of one root object named "test_track" and returns it.
  static GameObject& build(Runtime& rt);
};

}  // namespace crank
