#pragma once
// Whatever tells the bike that a stunt is running (the game's pedalling component). While it
// says so, the bike does not count its tilt as a crash and lets the body spin freely. It also
// says which spins the rider has thrown in this flight and whether he still holds them: the
// bike stops a spin he lets go of, and catches it for the landing only close to the landing
// line. The bike looks for it on the object named "bicycle_pedals".

namespace crank {

class StuntStateSource {
 public:
  virtual ~StuntStateSource() = default;
  virtual bool isStuntOn() const = 0;
  // A flip (nose up, over the rear wheel) or a half turn (about the bike's up) thrown since
  // the bike last stood on its wheels.
  virtual bool flipThrown() const { return false; }
  virtual bool turnThrown() const { return false; }
  // The rider holds that spin going.
  virtual bool flipHeld() const { return false; }
  virtual bool turnHeld() const { return false; }
};

}  // namespace crank
