/*
 * Keeps typed preferences in one in-memory JSON object that is filled from disk on first access.
 * Getters and setters go through values(), which triggers the load, while ParseInto() and Reload()
 * work on the store directly. Setters change memory only; Save() writes the whole object out.
 */
#include "platform/engine/Preferences.h"

#include <nlohmann/json.hpp>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeFile.h"

namespace crank {
namespace {

using json = nlohmann::ordered_json;
constexpr const char* kFile = "prefs.json";
constexpr size_t kMaxBytes = 1u << 20;

struct Store {
  bool loaded = false;
  json values = json::object();
};

Store& store() {
  static Store s;
  return s;
}

json& values() {
  auto& s = store();
  if (!s.loaded) {
    // Set before reading, so a missing or unreadable file is tried once and not again at each
    // access.
    s.loaded = true;
    s.values = json::object();
    // No file yet is the first start; anything else unusable is said and play goes on.
    const FileRead file = SafeFile::read(DataDir::file(kFile), kMaxBytes);
    if (file.ok)
      Preferences::ParseInto(file.text);
    else if (!file.missing)
      Log::warning("Preferences file could not be read (" + file.error + "); starting with empty preferences.");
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
  auto& s = store();
  // Uses store() rather than values(), which would load the file; marking the store loaded also
  // keeps a later access from replacing this text with the file.
  s.loaded = true;
  s.values = json::object();
  // With exceptions turned off, a syntax error gives a discarded value, tested on the next line.
  json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::warning("Preferences file is damaged; starting with empty preferences.");
    return false;
  }
  for (auto& [k, e] : parsed.items()) {
    if (!e.is_object() || !e.contains("v") || !e.contains("t") || !e["t"].is_string()) continue;
    const std::string t = e["t"].get<std::string>();
    const json& v = e["v"];
    // A float entry may hold a whole number such as 3, but an int entry holding 3.5 is dropped.
    // One bad entry does not cost the others.
    const bool ok = (t == "int" && v.is_number_integer()) || (t == "float" && v.is_number()) ||
                    (t == "string" && v.is_string());
    if (ok) s.values[k] = e;
  }
  return true;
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
