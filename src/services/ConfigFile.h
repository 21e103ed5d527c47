#pragma once
// Small JSON settings files shipped in the assets folder. A missing or damaged file gives an
// empty object and a warning naming it; fields of the wrong type read as their default.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace crank {

class ConfigFile {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;

  static nlohmann::json read(const std::string& relativePath);
  // The same from text; `name` names the file in warnings. Fuzzed.
  static nlohmann::json parse(std::string_view text, const std::string& name);
  static std::string text(const nlohmann::json& j, const char* key, const std::string& fallback = {});
  static bool flag(const nlohmann::json& j, const char* key, bool fallback = false);
  // A number field read as a double and checked: a value that is not a finite number from lo
  // to hi is refused, with `error` set to "<where>.<key>: expected ...". Missing: nullopt and
  // no error.
  // A JSON value as a finite double from lo to hi, else nullopt.
  static std::optional<double> numberIn(const nlohmann::json& value, double lo, double hi);
  static std::optional<double> number(const nlohmann::json& j, const char* key, double lo, double hi,
                                      const std::string& where, std::string& error);
};

}  // namespace crank
