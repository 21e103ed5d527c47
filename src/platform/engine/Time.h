#pragma once
// The clocks of one runtime. Scaled time follows the time scale; unscaled ("real") time does
// not. Physics and FixedUpdate run in fixed steps of game time over an accumulator.

namespace crank {

struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // scaled delta of this frame (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0.0f;  // real delta of this frame
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;          // game time of the last fixed step
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long frame never feeds more game time than this
  int maxFixedStepsPerFrame = 8;
  double fixedAccumulator = 0.0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

// Shorthand for the running runtime's clocks, as game code reads them.
struct Time {
  static float timeScale();
  static void setTimeScale(float scale);  // negative values count as 0
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static long long frameCount();
};

}  // namespace crank
