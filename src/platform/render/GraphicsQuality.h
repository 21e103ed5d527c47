#pragma once
// The player's graphics setting, kept in the preferences under "graphics_quality" ("Low" or
// "High"). High draws a soft-edged shadow map, the water's mirror and the full surface detail;
// Low flat shadows under the shapes near the eye, plainer surfaces and fewer small far shapes,
// for slow machines.

#include <string>

namespace crank {

enum class GraphicsLevel { Low, High };

class GraphicsQuality {
 public:
  static constexpr const char* kKey = "graphics_quality";
  static GraphicsLevel current();  // High unless the preferences say "Low"
  static void set(GraphicsLevel level);  // stores and saves the preference
  static std::string name(GraphicsLevel level) { return level == GraphicsLevel::Low ? "Low" : "High"; }
};

}  // namespace crank
