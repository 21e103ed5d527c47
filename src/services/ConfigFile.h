#pragma once
// Small JSON settings files shipped in the assets folder. A missing or damaged file gives an
// empty object and a warning naming it; fields of the wrong type read as their default.

#include <string>

#include <nlohmann/json.hpp>

namespace crank {

class ConfigFile {
 public:
  static nlohmann::json read(const std::string& relativePath);
  static std::string text(const nlohmann::json& j, const char* key, const std::string& fallback = {});
  static bool flag(const nlohmann::json& j, const char* key, bool fallback = false);
};

}  // namespace crank
