/*
 * Loads small JSON settings and hands out single fields with their types checked. read passes a
 * file's text to parse, which lets only a JSON object through, and the field readers then look up
 * keys in it. A file that cannot be used becomes an empty object, so callers reach their defaults
 * the same way as for a missing key.
 */
#include "services/ConfigFile.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProblemText.h"
#include "platform/engine/SafeFile.h"

namespace crank {

nlohmann::json ConfigFile::read(const std::string& relativePath) {
  const FileRead file = SafeFile::read(Assets::path(relativePath), kMaxFileBytes, SafeFile::Links::Follow);
  if (!file.ok) {
    Log::warning("Settings file could not be read: " + file.error);
    return nlohmann::json::object();
  }
  return parse(file.text, Assets::path(relativePath).string());
}

nlohmann::json ConfigFile::parse(std::string_view text, const std::string& name) {
  // The last argument turns exceptions off: a syntax error comes back as a discarded value
  // instead.
  auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    Log::warning("Settings file " + ProblemText::printable(name) + " is not valid JSON: " + ProblemText::jsonSyntax(text));
    return nlohmann::json::object();
  }
  if (!j.is_object()) {
    Log::warning("Settings file " + ProblemText::printable(name) + " is a JSON " + j.type_name() +
                 ", not an object of settings");
    return nlohmann::json::object();
  }
  return j;
}

std::string ConfigFile::text(const nlohmann::json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Nothing is converted: 1 or the string "true" gives the fallback.
bool ConfigFile::flag(const nlohmann::json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::optional<double> ConfigFile::numberIn(const nlohmann::json& value, double lo, double hi) {
  // Through a double: a whole number beyond 64 bits or a huge float must not wrap into range.
  const double v = value.is_number() ? value.get<double>() : NAN;
  // Both ends count as inside: for 0 to 1, 1.0 passes and 1.5 does not. NAN stands for a
  // non-number and fails isfinite.
  if (std::isfinite(v) && v >= lo && v <= hi) return v;
  return std::nullopt;
}

std::optional<double> ConfigFile::number(const nlohmann::json& j, const char* key, double lo, double hi,
                                         const std::string& where, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  // error is written on refusal but not cleared on success, so callers should pass it in empty.
  if (auto v = numberIn(*it, lo, hi)) return v;
  std::ostringstream range;
  // The default six digits would print 16777216 as 1.67772e+07.
  range.precision(15);
  range << lo << " to " << hi;
  error = where + "." + key + ": expected a number from " + range.str();
  return std::nullopt;
}

}  // namespace crank
