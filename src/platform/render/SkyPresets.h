#pragma once
// The named skies of the game's environments. A Skybox whose material is one of these names
// and whose colours were left at their defaults shows the preset; any other Skybox shows its
// own colours.

#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace crank {

class Skybox;

struct SkyLook {
  Color top, horizon, ground;
  Vec3 sunDirection{0.0f, -1.0f, 0.0f};  // direction the light travels
  Color sun{1.0f, 0.96f, 0.88f, 1.0f};
  float fogDensity = 0.0035f;
  float clouds = 0.4f;  // share of the sky they cover, 0..1
  bool moon = false;    // the light is the moon: a pale disc and stars instead of the sun
};

class SkyPresets {
 public:
  // "Day", "Sunset", "Night" (any case; also "Dawn", "Evening", "Dusk", "Morning", "Noon").
  static std::optional<SkyLook> named(const std::string& material);
  // What a sky component shows, after the rule above.
  static SkyLook lookOf(const Skybox& sky);
  // A sky made from a plain background colour (a camera without a Skybox in the scene).
  static SkyLook fromBackground(const Color& background);
};

}  // namespace crank
