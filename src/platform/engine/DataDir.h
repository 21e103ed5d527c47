#pragma once
// Where the save file, preferences, analytics and logs live: --data-dir, else
// $XDG_DATA_HOME/crankset, else ~/.local/share/crankset.

#include <filesystem>
#include <string>

namespace crank {

class DataDir {
 public:
  static void set(const std::filesystem::path& dir);
  static std::filesystem::path path();  // created on first use
  static std::filesystem::path file(const std::string& name) { return path() / name; }
  static void reset();  // back to the default location (tests)
};

// Writes a whole file so that a crash or a full disk never leaves it half written: the text
// goes to a temporary file in the same folder, is flushed to disk and renamed over the old one.
// Returns an empty string on success, otherwise what went wrong.
std::string writeFileAtomically(const std::filesystem::path& target, const std::string& content);
// Reads a whole file; nullopt-like empty result with ok=false when it cannot be read.
bool readWholeFile(const std::filesystem::path& file, std::string& out, size_t maxBytes = 1u << 26);

}  // namespace crank
