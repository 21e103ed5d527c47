/*
 * Keeps the best star count per level as one JSON object in the preferences, keyed by level number
 * as text. Reading tolerates damaged data, and writing only ever raises a result.
 */
#include "menus/LevelStars.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Preferences.h"

namespace crank {
namespace {

nlohmann::json stored() {
  // With exceptions off, malformed text parses to a discarded value, which is not an object and so
  // becomes an empty one.
  auto j = nlohmann::json::parse(Preferences::GetString(LevelStars::kKey, "{}"), nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace

int LevelStars::best(int level) {
  const nlohmann::json j = stored();
  const auto it = j.find(std::to_string(level));
  if (it == j.end() || !it->is_number_integer()) return 0;
  return std::clamp(it->get<int>(), 0, kMostStars);
}

void LevelStars::record(int level, int stars) {
  stars = std::clamp(stars, 0, kMostStars);
  // With 2 stored, another 2 changes nothing and a 3 is written; 0 stars are not stored.
  if (level < 1 || stars <= best(level)) return;
  nlohmann::json j = stored();
  j[std::to_string(level)] = stars;
  Preferences::SetString(kKey, j.dump());
  Preferences::Save();
}

void LevelStars::clear() {
  Preferences::DeleteKey(kKey);
  Preferences::Save();
}

void LevelStarsRecorder::Update() {
  if (recorded_ || !completed) return;
  if (const std::optional<Ride> ride = completed()) {
    // Set before recording, so later frames stop polling the ride.
    recorded_ = true;
    LevelStars::record(ride->level, ride->stars);
  }
}

}  // namespace crank
