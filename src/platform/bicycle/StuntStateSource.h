#pragma once
// Whatever tells the bike that a stunt is running (the game's pedalling component). While it
// says so, the bike does not count its tilt as a crash and lets the body spin freely. The bike
// looks for it on the object named "bicycle_pedals".

namespace crank {

class StuntStateSource {
 public:
  virtual ~StuntStateSource() = default;
  virtual bool isStuntOn() const = 0;
};

}  // namespace crank
