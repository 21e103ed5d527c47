#include "menus/BikeRoster.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "services/ConfigFile.h"

namespace crank {
namespace {

// The first refused value ends the reading: `error` then names its field.
struct Fields {
  const nlohmann::json& bike;
  std::string where;
  std::string& error;

  // Whole numbers only: a price of 0.4 must not round to a free bike.
  int whole(const char* key, int lo, int hi, int fallback) {
    const auto v = ConfigFile::number(bike, key, lo, hi, where, error);
    if (v && *v != std::floor(*v)) {
      error = where + "." + key + ": expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return fallback;
    }
    return v ? static_cast<int>(*v) : fallback;
  }
  Color color(const char* key, Color fallback) {
    auto it = bike.find(key);
    // Only looks: a colour that is no list at all keeps its default. Numbers are checked.
    if (it == bike.end() || !it->is_array()) return fallback;
    if (it->size() < 3 || it->size() > 4) {
      error = where + "." + key + ": expected 3 or 4 numbers from 0 to 1";
      return fallback;
    }
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < it->size(); ++i) {
      const auto v = ConfigFile::numberIn((*it)[i], 0.0, 1.0);
      if (!v) {
        error = where + "." + key + "[" + std::to_string(i) + "]: expected a number from 0 to 1";
        return fallback;
      }
      c[i] = static_cast<float>(*v);
    }
    return {c[0], c[1], c[2], c[3]};
  }
};

}  // namespace

std::vector<RosterBike> BikeRoster::fromJson(const nlohmann::json& j, std::string& error) {
  std::vector<RosterBike> out;
  if (!j.is_object() || !j.contains("bikes") || !j["bikes"].is_array()) {
    error = "expected an object with a \"bikes\" array";
    return out;
  }
  const auto& bikes = j["bikes"];
  for (size_t i = 0; i < bikes.size(); ++i) {
    const auto& b = bikes[i];
    if (!b.is_object()) continue;
    if (static_cast<int>(out.size()) == kMaxBikes) {
      error = "more than " + std::to_string(kMaxBikes) + " bikes; the rest are left out";
      break;
    }
    RosterBike s;
    auto name = b.find("name");
    s.Name = name != b.end() && name->is_string() ? name->get<std::string>()
                                                  : "Bike " + std::to_string(out.size() + 1);
    Fields f{b, "bikes[" + std::to_string(i) + "]", error};
    s.Speed = f.whole("speed", 0, 100, 0);
    s.Handling = f.whole("handling", 0, 100, 0);
    s.Acceleration = f.whole("acceleration", 0, 100, 0);
    s.Race = f.whole("race", 0, 100, 0);
    s.Price = f.whole("price", 0, kMaxPrice, 0);
    s.frameColor = f.color("frameColor", s.frameColor);
    s.accentColor = f.color("accentColor", s.accentColor);
    auto style = b.find("style");
    if (style != b.end() && style->is_string()) s.style = style->get<std::string>();
    s.jerseyColor = f.color("jerseyColor", s.accentColor);
    s.pantsColor = f.color("pantsColor", s.pantsColor);
    s.helmetColor = f.color("helmetColor", s.frameColor);
    // A value out of range is a broken roster, not one to guess at: a price read wrong could
    // give a bike away.
    if (!error.empty()) return {};
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<RosterBike> BikeRoster::fromText(std::string_view text, const std::string& name) {
  std::string error;
  auto bikes = fromJson(ConfigFile::parse(text, name), error);
  if (!error.empty()) Log::warning("Bike roster " + name + ": " + error);
  return bikes;
}

std::vector<RosterBike> BikeRoster::load(const std::string& relativePath) {
  std::string error;
  auto bikes = fromJson(ConfigFile::read(relativePath), error);
  if (!error.empty()) Log::warning("Bike roster " + relativePath + ": " + error);
  return bikes;
}

}  // namespace crank
