#include "platform/engine/Preferences.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <filesystem>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/RenameNoReplace.h"
#include "platform/engine/SafeFile.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
constexpr const char* kFile = "prefs.json";
constexpr size_t kMaxBytes = 1u << 20;

struct Store {
  bool loaded = false;
  json values = json::object();
};

Store& store() { return Runtime::current().service<Store>(); }

// A whole number beyond 32 bits would wrap into some other value when read: it is no value.
bool fitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
}

// Reads text into the store; empty on success, else what is wrong with it.
std::string parse(const std::string& text) {
  auto& s = store();
  s.loaded = true;
  s.values = json::object();
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return ProblemText::jsonSyntax(text);
  if (!parsed.is_object()) return std::string("it is a JSON ") + parsed.type_name() + ", not an object";
  for (auto& [k, e] : parsed.items()) {
    if (!e.is_object() || !e.contains("v") || !e.contains("t") || !e["t"].is_string()) continue;
    const std::string t = e["t"].get<std::string>();
    const json& v = e["v"];
    const bool ok = (t == "int" && fitsInt(v)) || (t == "float" && v.is_number()) || (t == "string" && v.is_string());
    if (ok) s.values[k] = e;
  }
  return {};
}

// A file that cannot be used is renamed, never replaced: under a name with the time, and
// never over something already there. Returns the new name, or empty.
std::string keepAside(const fs::path& path) {
  const std::string base = path.string() + fmt::format(".damaged-{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
  for (int n = 1; n < 100; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    if (renameNoReplace(path, aside) == 0) return aside;
    if (errno != EEXIST) break;
  }
  return {};
}

json& values() {
  auto& s = store();
  if (!s.loaded) {
    s.loaded = true;
    s.values = json::object();
    // No file yet is the first start; anything else unusable is kept aside, said, and play
    // goes on. The exit's save then writes a new file without losing the old one.
    const fs::path path = DataDir::file(kFile);
    const FileRead file = SafeFile::read(path, kMaxBytes);
    std::string why;
    if (file.ok)
      why = parse(file.text);
    else if (!file.missing)
      why = file.why;
    if (!why.empty()) {
      const std::string aside = keepAside(path);
      Log::warning(std::string(file.ok ? "Preferences file is damaged (" : "Preferences file could not be read (") +
                   ProblemText::printable(path.string() + ": " + why) + "); " +
                   (aside.empty() ? std::string("it could not be moved aside") : "it is kept as " + aside) +
                   "; starting with empty preferences.");
    }
  }
  return s.values;
}

// Each entry is {"t": "int"|"float"|"string", "v": value}, so a float never reads as an int.
template <class T>
T get(const std::string& key, const char* type, T def) {
  auto& v = values();
  auto it = v.find(key);
  // An entry stored under another type counts as absent: GetInt on a key written by SetFloat
  // returns the default.
  if (it == v.end() || !it->is_object() || it->value("t", "") != type || !it->contains("v"))
    return def;
  try {
    return (*it)["v"].get<T>();
  } catch (const json::exception&) {
    return def;
  }
}

}  // namespace

bool Preferences::ParseInto(const std::string& text) {
  const std::string why = parse(text);
  if (!why.empty()) Log::warning("Preferences file is damaged (" + why + "); starting with empty preferences.");
  return why.empty();
}

int Preferences::GetInt(const std::string& key, int def) { return get<int>(key, "int", def); }
float Preferences::GetFloat(const std::string& key, float def) { return get<float>(key, "float", def); }
std::string Preferences::GetString(const std::string& key, const std::string& def) {
  return get<std::string>(key, "string", def);
}
void Preferences::SetInt(const std::string& key, int value) { values()[key] = {{"t", "int"}, {"v", value}}; }
void Preferences::SetFloat(const std::string& key, float value) {
  values()[key] = {{"t", "float"}, {"v", value}};
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  values()[key] = {{"t", "string"}, {"v", value}};
}
bool Preferences::HasKey(const std::string& key) { return values().contains(key); }
void Preferences::DeleteKey(const std::string& key) { values().erase(key); }
void Preferences::DeleteAll() { values() = json::object(); }

bool Preferences::Save() {
  // values() loads the file first if nothing has been accessed yet, so an early Save() writes back
  // the entries it read.
  const auto err = writeFileAtomically(DataDir::file(kFile), values().dump(2));
  if (!err.empty()) {
    Log::error("Preferences could not be saved: " + err);
    return false;
  }
  return true;
}

void Preferences::Reload() {
  // Changes not yet saved are lost here.
  store().loaded = false;
  store().values = json::object();
}

}  // namespace crank
