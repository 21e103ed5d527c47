#pragma once
// Key-value preferences (int, float, text), kept in "prefs.json" in the data directory.
// Loaded on first use; written to disk by Save() (the program also saves at exit).

#include <string>

namespace crank {

class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save();
  // Forget what is in memory; the next access reads the file again (data dir changes, tests).
  static void Reload();
  // Reads preferences from text; bad text gives an empty store and a warning. Fuzzed.
  static bool ParseInto(const std::string& text);
};

}  // namespace crank
