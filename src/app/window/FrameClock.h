#pragma once
// Real time between frames, capped so that a stall (a dragged window, a breakpoint) does not
// flood the game with one huge step.

#include <cstdint>

namespace crank::app {

class FrameClock {
 public:
  static constexpr float kMaxDelta = 0.1f;
  FrameClock();
  float tick();  // seconds since the last tick (the first tick: since construction)
  // Waits until a frame of 1/fps seconds has passed since the last tick; fps <= 0 does not wait.
  void pace(int fps) const;
  bool wouldWait(int fps) const;  // whether pace(fps) would wait now
  static float capped(double seconds);

 private:
  double sinceTick() const;
  uint64_t last_;
  double frequency_;
};

}  // namespace crank::app
