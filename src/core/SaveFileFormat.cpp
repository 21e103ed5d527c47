/*
 * Turns a progress record into its saved JSON text and back. Writing lists the members in a fixed
 * order and dumps them with fixed formatting, so equal records give equal text. Reading parses the
 * text, applies the known members to a copy of the record, and replaces the caller's record only
 * once all of them have passed. The first member that fails ends the read with a message naming
 * it.
 */
#include "core/SaveFileFormat.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/JsonText.h"
#include "platform/engine/ProblemText.h"

namespace crank {
namespace {

using Json = nlohmann::json;

// Accepts whole numbers that fit an int; 3.0, true and "3" give no value. Unsigned values are
// tested first because the library also counts them as integers, and 18446744073709551615 read as
// a signed 64-bit number would become -1 and pass the range check.
std::optional<int> asInt32(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

// One wrong element rejects the whole array, so a 0 or 1 in place of a bool is not converted.
std::optional<std::vector<bool>> asFlags(const Json& v, size_t length) {
  if (!v.is_array() || v.size() != length) return std::nullopt;
  std::vector<bool> out;
  out.reserve(length);
  for (const auto& e : v) {
    if (!e.is_boolean()) return std::nullopt;
    out.push_back(e.get<bool>());
  }
  return out;
}

}  // namespace

// The ordered type keeps insertion order; plain json would sort the keys and change the text the
// digest is taken over.
nlohmann::ordered_json SaveFileFormat::toJson(const SaveData& r) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["Level"] = r.Level;
  j["megaramp_level"] = r.megaramp_level;
  j["Coins"] = r.Coins;
  j["currentCar"] = r.currentCar;
  j["MusicOn"] = r.MusicOn;
  j["Players"] = r.Players;
  j["initData"] = r.initData;
  j["hashOfSaveData"] = r.hashOfSaveData;
  j["LevleReward"] = r.LevleReward;
  return j;
}

std::string SaveFileFormat::dump(const nlohmann::ordered_json& doc) {
  // Replacing invalid UTF-8 keeps dump() from throwing; text read from a file is already valid.
  return doc.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string SaveFileFormat::read(std::string_view text, SaveData& record) {
  // Syntax and nesting first, so that the document is never built for a hostile file.
  Json doc;
  if (std::string why = parseJsonObject(text, kMaxFileBytes, kMaxDepth, doc); !why.empty())
    return why;

  // Work goes into a copy because a later member can still fail after earlier ones were applied.
  SaveData r = record;
  // Said with the member's line, so that the player can find it in the file.
  auto at = [&](const char* name, const std::string& why) {
    const std::string line = ProblemText::lineOfKey(text, name);
    return (line.empty() ? std::string() : line + ": ") + "member \"" + name + "\" " + why;
  };
  auto wrong = [&](const char* name) { return at(name, "has the wrong type"); };
  // True means absent or valid, so a missing member is no error; false leaves the field alone.
  auto intMember = [&](const char* name, int& field) -> bool {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    auto v = asInt32(*it);
    if (v) field = *v;
    return v.has_value();
  };
  auto boolMember = [&](const char* name, bool& field) -> bool {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
    return true;
  };
  auto flagsMember = [&](const char* name, std::vector<bool>& field, size_t length) -> bool {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    auto v = asFlags(*it, length);
    if (v) field = std::move(*v);
    return v.has_value();
  };

  if (!intMember("Level", r.Level)) return wrong("Level");
  if (!intMember("megaramp_level", r.megaramp_level)) return wrong("megaramp_level");
  if (!intMember("Coins", r.Coins)) return wrong("Coins");
  if (!intMember("currentCar", r.currentCar)) return wrong("currentCar");
  if (!boolMember("MusicOn", r.MusicOn)) return wrong("MusicOn");
  if (!flagsMember("Players", r.Players, SaveData::kPlayerCount))
    return at("Players", "is not an array of " + std::to_string(SaveData::kPlayerCount) + " bools");
  if (!boolMember("initData", r.initData)) return wrong("initData");
  if (auto it = doc.find("hashOfSaveData"); it != doc.end()) {
    if (!it->is_string()) return wrong("hashOfSaveData");
    r.hashOfSaveData = it->get<std::string>();
  }
  if (!flagsMember("LevleReward", r.LevleReward, SaveData::kRewardFlagCount))
    return at("LevleReward", "is not an array of " + std::to_string(SaveData::kRewardFlagCount) + " bools");

  record = std::move(r);
  return {};
}

}  // namespace crank
