#include "menus/BikeRoster.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "services/ConfigFile.h"

namespace crank {
namespace {

int intField(const nlohmann::json& j, const char* key, int lo, int hi) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return lo;
  return std::clamp(it->get<int>(), lo, hi);
}

Color colorField(const nlohmann::json& j, const char* key, Color fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
  for (auto& c : *it)
    if (!c.is_number()) return fallback;
  const auto& a = *it;
  return {std::clamp(a[0].get<float>(), 0.0f, 1.0f), std::clamp(a[1].get<float>(), 0.0f, 1.0f),
          std::clamp(a[2].get<float>(), 0.0f, 1.0f), a.size() > 3 ? std::clamp(a[3].get<float>(), 0.0f, 1.0f) : 1.0f};
}

}  // namespace

std::vector<RosterBike> BikeRoster::fromJson(const nlohmann::json& j, std::string& error) {
  std::vector<RosterBike> out;
  if (!j.is_object() || !j.contains("bikes") || !j["bikes"].is_array()) {
    error = "expected an object with a \"bikes\" array";
    return out;
  }
  for (const auto& b : j["bikes"]) {
    if (!b.is_object()) continue;
    if (static_cast<int>(out.size()) == kMaxBikes) {
      error = "more than " + std::to_string(kMaxBikes) + " bikes; the rest are left out";
      break;
    }
    RosterBike s;
    auto name = b.find("name");
    s.name = name != b.end() && name->is_string() ? name->get<std::string>() : "Bike " + std::to_string(out.size() + 1);
    s.speed = intField(b, "speed", 0, 100);
    s.handling = intField(b, "handling", 0, 100);
    s.acceleration = intField(b, "acceleration", 0, 100);
    s.race = intField(b, "race", 0, 100);
    s.price = intField(b, "price", 0, 1'000'000'000);
    s.frameColor = colorField(b, "frameColor", s.frameColor);
    s.accentColor = colorField(b, "accentColor", s.accentColor);
    auto style = b.find("style");
    if (style != b.end() && style->is_string()) s.style = style->get<std::string>();
    s.jerseyColor = colorField(b, "jerseyColor", s.accentColor);
    s.pantsColor = colorField(b, "pantsColor", s.pantsColor);
    s.helmetColor = colorField(b, "helmetColor", s.frameColor);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<RosterBike> BikeRoster::load(const std::string& relativePath) {
  std::string error;
  auto bikes = fromJson(ConfigFile::read(relativePath), error);
  if (!error.empty()) Log::warning("Bike roster " + relativePath + ": " + error);
  return bikes;
}

}  // namespace crank
