/*
 * Turns material names into Surface values and back through one table indexed by the enum.
 */
#include "app/window/render/SurfaceMaterial.h"

#include <algorithm>
#include <cctype>

namespace crank::app {
namespace {

// Entries stand in Surface order, since each index is cast to a Surface; the assert below checks
// only their number.
constexpr const char* kNames[] = {"",      "asphalt", "planks", "dirt",  "concrete", "metal",    "grass",   "water", "sand",
                                  "rock",  "snow",    "brick",  "bark",  "leaves",   "chevrons", "stripes", "glow"};
static_assert(std::size(kNames) == static_cast<size_t>(Surface::Count));

}  // namespace

Surface SurfaceMaterial::of(const std::string& name) {
  if (name.empty()) return Surface::Plain;
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  // Starts at 1 because entry 0 is Plain's empty name.
  for (size_t i = 1; i < std::size(kNames); ++i)
    if (n == kNames[i]) return static_cast<Surface>(i);
  return Surface::Plain;
}

const char* SurfaceMaterial::name(Surface s) {
  const auto i = static_cast<size_t>(s);
  return i < std::size(kNames) ? kNames[i] : "";
}

}  // namespace crank::app
