#include "services/ConfigFile.h"

#include "platform/engine/Assets.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

namespace crank {

nlohmann::json ConfigFile::read(const std::string& relativePath) {
  const auto path = Assets::path(relativePath);
  std::string content;
  if (!readWholeFile(path, content, 1u << 20)) {
    Log::warning("Settings file not found: " + path.string());
    return nlohmann::json::object();
  }
  auto j = nlohmann::json::parse(content, nullptr, false);
  if (!j.is_object()) {
    Log::warning("Settings file is not a JSON object: " + path.string());
    return nlohmann::json::object();
  }
  return j;
}

std::string ConfigFile::text(const nlohmann::json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool ConfigFile::flag(const nlohmann::json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace crank
