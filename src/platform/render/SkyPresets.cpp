/*
 * Produces the colours, light direction, fog and cloud share a sky is drawn with, from a Skybox
 * or, where there is none, a background colour. A Skybox with untouched colours is looked up by
 * its material name first. If no name matches, or the colours were changed, its own values are
 * copied over the SkyLook defaults.
 */
#include "platform/render/SkyPresets.h"

#include <algorithm>
#include <cctype>

#include "platform/render/MeshRenderer.h"

namespace crank {
namespace {

std::string lower(std::string s) {
  // Taking unsigned char matters: tolower is undefined for the negative values a plain char can
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

Color mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Exact comparison, so colours set by hand to the default values also count as untouched.
bool defaultColours(const Skybox& s) {
  const Skybox fresh;
  return s.top == fresh.top && s.horizon == fresh.horizon && s.ground == fresh.ground;
}

}  // namespace

std::optional<SkyLook> SkyPresets::named(const std::string& material) {
  const std::string m = lower(material);
  auto has = [&](const char* w) { return m.find(w) != std::string::npos; };
  // Names match as substrings and the first group wins: "Dark Sunset" gives the night look.
  if (has("night") || has("dark")) {
    return SkyLook{{0.02f, 0.03f, 0.10f, 1}, {0.12f, 0.16f, 0.30f, 1}, {0.05f, 0.06f, 0.08f, 1},
                   glm::normalize(Vec3(0.3f, -0.8f, 0.5f)), {0.55f, 0.62f, 0.85f, 1}, 0.006f, 0.25f, true};
  }
  if (has("sunset") || has("evening") || has("dusk") || has("dawn")) {
    return SkyLook{{0.22f, 0.25f, 0.55f, 1}, {0.98f, 0.62f, 0.35f, 1}, {0.30f, 0.22f, 0.20f, 1},
                   glm::normalize(Vec3(-0.8f, -0.38f, 0.55f)), {1.0f, 0.74f, 0.50f, 1}, 0.0045f, 0.5f};
  }
  if (has("day") || has("noon") || has("morning") || has("sunny")) {
    return SkyLook{{0.25f, 0.50f, 0.92f, 1}, {0.78f, 0.88f, 0.97f, 1}, {0.40f, 0.44f, 0.36f, 1},
                   glm::normalize(Vec3(0.45f, -0.8f, 0.4f)), {1.0f, 0.96f, 0.88f, 1}, 0.0035f, 0.4f};
  }
  return std::nullopt;
}

SkyLook SkyPresets::lookOf(const Skybox& sky) {
  if (defaultColours(sky))
    if (auto preset = named(sky.material)) return *preset;
  // Sun colour, clouds and moon keep the SkyLook defaults here.
  SkyLook look;
  look.top = sky.top;
  look.horizon = sky.horizon;
  look.ground = sky.ground;
  look.sunDirection = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));
  look.fogDensity = sky.fogDensity;
  return look;
}

SkyLook SkyPresets::fromBackground(const Color& bg) {
  SkyLook look;
  // A grey background of 0.4 gives a top of 0.34 and a horizon of 0.67.
  look.top = mix(bg, Color::black(), 0.15f);
  look.horizon = mix(bg, Color::white(), 0.45f);
  look.ground = mix(bg, Color{0.3f, 0.3f, 0.3f, 1}, 0.6f);
  look.sunDirection = glm::normalize(Vec3(0.45f, -0.8f, 0.4f));
  return look;
}

}  // namespace crank
