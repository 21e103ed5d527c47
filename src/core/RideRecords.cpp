/*
 * Keeps the best results of each level and stores them as JSON with a backup. load and save go
 * through BackedUpFile, which judges a text by isGoodText, so fromText is the single test of what
 * a usable records file is. add merges a finished ride into the records in memory and does not
 * write them; a caller that wants them kept has to call save. toText and fromText must agree on
 * member names and limits.
 */
#include "core/RideRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/BackedUpFile.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace crank {
namespace {

using Json = nlohmann::json;
constexpr int kMaxLevel = 100000;
constexpr Medal kMedals[] = {Medal::None, Medal::Bronze, Medal::Silver, Medal::Gold};

// Parses into a throwaway record: a text is good exactly when fromText gives no reason against it.
bool isGoodText(const std::string& text) {
  RideRecords r;
  return RideRecords::fromText(text, r).empty();
}

BackedUpFile recordsFile() {
  return BackedUpFile(RideRecords::path(), RideRecords::kMaxFileBytes, isGoodText);
}

// The whole key must be the number: "12" gives 12, while "12a", "0" and an empty key give nothing.
std::optional<int> levelKey(const std::string& key) {
  int n = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec != std::errc() || end != key.data() + key.size() || n < 1 || n > kMaxLevel)
    return std::nullopt;
  return n;
}

bool isTime(const Json& v) {
  return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0.0;
}
// Whole numbers only: 1200 passes, but -5 and 1200.5 do not.
bool isPoints(const Json& v) {
  return v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0);
}

// Why entry is not a level's record; empty when it is one.
std::string readLevel(const Json& e, LevelRecord& r) {
  if (!e.is_object()) return "is not an object";
  // Each member is optional: one that is missing leaves the field as the caller passed it, while
  // one that is present but malformed refuses the level. Members with other names are ignored.
  if (auto it = e.find("bestTime"); it != e.end()) {
    if (!isTime(*it)) return "has a bestTime that is no time";
    r.bestTime = it->get<double>();
  }
  if (auto it = e.find("splits"); it != e.end()) {
    if (!it->is_array() || it->size() > RideRecords::kMaxSplits)
      return "has splits that are no list of times";
    for (const Json& s : *it) {
      if (!isTime(s)) return "has a split that is no time";
      r.splits.push_back(s.get<double>());
    }
  }
  // Both scores follow the same rules. An unsigned value too large for the signed 64-bit field is
  // capped at that field's maximum instead of wrapping to a negative score.
  for (auto [name, field] :
       {std::pair{"bestScore", &r.bestScore}, std::pair{"bestCombo", &r.bestCombo}}) {
    auto it = e.find(name);
    if (it == e.end()) continue;
    if (!isPoints(*it)) return std::string("has a ") + name + " that is no score";
    *field = it->is_number_unsigned()
                 ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                       it->get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()))
                 : it->get<std::int64_t>();
  }
  if (auto it = e.find("bestComboTricks"); it != e.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().size() > RideRecords::kMaxTricksText)
      return "has bestComboTricks that are no short text";
    r.bestComboTricks = it->get<std::string>();
  }
  if (auto it = e.find("medal"); it != e.end()) {
    // Anything but a string gives nullopt here, so a wrong type and an unknown name share one
    // refusal.
    const auto m = it->is_string() ? medalNamed(it->get_ref<const std::string&>()) : std::nullopt;
    if (!m) return "has a medal that is none of none, bronze, silver and gold";
    r.medal = *m;
  }
  return {};
}

}  // namespace

const char* medalName(Medal m) {
  switch (m) {
    case Medal::Gold:
      return "gold";
    case Medal::Silver:
      return "silver";
    case Medal::Bronze:
      return "bronze";
    case Medal::None:
      break;
  }
  return "none";
}

Color medalColor(Medal m) {
  switch (m) {
    case Medal::Gold:
      return {1.0f, 0.82f, 0.2f, 1.0f};
    case Medal::Silver:
      return {0.82f, 0.86f, 0.92f, 1.0f};
    case Medal::Bronze:
      return {0.85f, 0.55f, 0.3f, 1.0f};
    case Medal::None:
      break;
  }
  return {0.7f, 0.72f, 0.78f, 1.0f};
}

// Compares with medalName's own output, so reading and writing cannot drift apart. The match is
// exact: "Gold" is not found.
std::optional<Medal> medalNamed(std::string_view name) {
  for (Medal m : kMedals)
    if (name == medalName(m)) return m;
  return std::nullopt;
}

std::string RideRecords::path() { return DataDir::file(kFileName).string(); }

RideRecords RideRecords::load() {
  const BackedUpFile file = recordsFile();
  const BackedUpFile::Loaded loaded = file.load();
  RideRecords r;
  // The result needs no check: if the text were refused, fromText would leave r empty.
  if (loaded.from != BackedUpFile::Loaded::From::Nothing) fromText(loaded.text, r);
  if (loaded.from == BackedUpFile::Loaded::From::File) return r;
  // No file and no backup is simply a first start, so it passes without a warning. A missing file
  // with a backup goes on to the message below.
  if (loaded.problem == "is missing" && loaded.from == BackedUpFile::Loaded::From::Nothing)
    return r;
  const std::string kept =
      loaded.keptAs.empty() ? std::string() : "; it is kept as " + loaded.keptAs;
  if (loaded.from == BackedUpFile::Loaded::From::Backup)
    Log::warning("Records file " + loaded.problem + kept +
                 ". Your records were restored from the backup --> " + file.backupPath().string());
  else
    Log::warning("Records file " + loaded.problem + kept +
                 ", and there is no good backup: the records start empty.");
  return r;
}

bool RideRecords::save() const {
  if (std::string why = recordsFile().write(toText()); !why.empty()) {
    Log::error("Could not save the ride records, the previous file is kept: " + why);
    return false;
  }
  return true;
}

const LevelRecord* RideRecords::find(int level) const {
  auto it = levels_.find(level);
  return it == levels_.end() ? nullptr : &it->second;
}

// Returns true when the ride improved at least one record. Time, score, combo and medal are judged
// separately, so a level's record can combine the bests of several rides. Ties change nothing.
bool RideRecords::add(const FinishedRide& ride) {
  // Checked before levels_ is indexed, because indexing would create an entry for the refused
  // level.
  if (ride.level < 1 || ride.level > kMaxLevel || !std::isfinite(ride.time) || ride.time < 0.0)
    return false;
  LevelRecord& r = levels_[ride.level];
  // Kept to the millisecond: finer is noise, and the file stays readable.
  auto ms = [](double t) { return std::round(t * 1000.0) / 1000.0; };
  // Rounds to thousandths of a second: 61.23456 becomes 61.235.
  bool better = false;
  if (!r.bestTime || ride.time < *r.bestTime) {
    r.bestTime = ms(ride.time);
    // The splits belong to the ride that set the best time, so they are replaced with it even when
    // the new ride brings none.
    r.splits.clear();
    for (size_t i = 0; i < std::min(ride.splits.size(), kMaxSplits); ++i)
      r.splits.push_back(ms(ride.splits[i]));
    better = true;
  }
  if (ride.score > r.bestScore) {
    r.bestScore = ride.score;
    better = true;
  }
  if (ride.combo > r.bestCombo) {
    r.bestCombo = ride.combo;
    // Tricks text changes only together with its combo, and is cut to the length readLevel
    // accepts.
    r.bestComboTricks = ride.comboTricks.substr(0, kMaxTricksText);
    better = true;
  }
  // Compares the enumerators themselves, so the order in which Medal declares them decides which
  // medal is the better one.
  if (ride.medal > r.medal) {
    r.medal = ride.medal;
    better = true;
  }
  return better;
}

std::string RideRecords::toText() const {
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [n, r] : levels_) {
    nlohmann::ordered_json e;
    // Left out when no time is set, which reads back as no best time; writing 0 would make an
    // unbeatable record.
    if (r.bestTime) e["bestTime"] = *r.bestTime;
    e["splits"] = r.splits;
    e["bestScore"] = r.bestScore;
    e["bestCombo"] = r.bestCombo;
    e["bestComboTricks"] = r.bestComboTricks;
    e["medal"] = medalName(r.medal);
    levels[std::to_string(n)] = std::move(e);
  }
  nlohmann::ordered_json doc;
  doc["levels"] = std::move(levels);
  // Cutting the tricks text by bytes can split a multi-byte character. By default dump throws on
  // such invalid UTF-8; the replace handler substitutes a marker so the records can still be
  // written.
  return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// Works on a local record and moves it to out only at the end, so a refused text leaves out as it
// was. One bad level refuses the whole text; a document without "levels" is valid and empty.
std::string RideRecords::fromText(std::string_view text, RideRecords& out) {
  Json doc;
  if (std::string why = parseJsonObject(text, kMaxFileBytes, kMaxDepth, doc); !why.empty())
    return why;
  RideRecords r;
  if (auto it = doc.find("levels"); it != doc.end()) {
    if (!it->is_object()) return "member \"levels\" is not an object";
    for (auto e = it->begin(); e != it->end(); ++e) {
      const auto n = levelKey(e.key());
      if (!n) return "level \"" + e.key() + "\" is not a level number";
      // readLevel's reason is completed here, as in "level 3 has a split that is no time".
      if (std::string why = readLevel(e.value(), r.levels_[*n]); !why.empty())
        return "level " + e.key() + " " + why;
    }
  }
  out = std::move(r);
  return {};
}

}  // namespace crank
