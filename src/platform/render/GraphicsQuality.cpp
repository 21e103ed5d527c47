/*
 * Stores the graphics level as a preference string; text other than exactly "Low" reads back as
 * High.
 */
#include "platform/render/GraphicsQuality.h"

#include "platform/engine/Preferences.h"

namespace crank {

GraphicsLevel GraphicsQuality::current() {
  return Preferences::GetString(kKey, "High") == "Low" ? GraphicsLevel::Low : GraphicsLevel::High;
}

void GraphicsQuality::set(GraphicsLevel level) {
  Preferences::SetString(kKey, name(level));
  Preferences::Save();
}

}  // namespace crank
