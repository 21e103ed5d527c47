#pragma once
// Dresses the objects a level file builds so that they can be ridden: solid pieces get static
// colliders, volumes get trigger colliders, props get rigid bodies and their push, hazards
// their delayed switch-on, spinning pieces their rotator, stunt ramps their run-up, lip and
// pose-end zones. Values come from each piece's "params" (see assets/levels/README.md); a bad
// value is logged and replaced by its default.

#include <string>

namespace crank {

class GameObject;
struct LevelPiece;

class TrackPieces {
 public:
  // Pieces with "wall": true go on this layer, which the follow camera keeps out of its view.
  static constexpr int kWallLayer = 9;
  static constexpr float kDefaultPropMass = 8.0f;
  static constexpr float kDefaultPropForce = 3.0f;
  static constexpr float kDefaultRunUp = 8.0f;     // metres of "triggerEnter" before a ramp
  static constexpr float kDefaultPoseZone = 22.0f;  // metres from a ramp's lip to its "AnimExit"

  // Adds the dressing hook to the level builder (once; later calls replace it).
  static void install();
  static void dress(GameObject& object, const LevelPiece& piece, const std::string& section);
};

}  // namespace crank
