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

  // Why the folder cannot hold the game's files (not a folder, cannot be created or entered);
  // empty when it can.
  static std::string unusableBecause(const std::filesystem::path& dir);
  // Removes what interrupted atomic writes left in the folder ("<name>.tmp.XXXXXX" and the
  // older "<name>.tmp"). Only the instance holding the folder's lock may call it.
  static void removeStaleTemporaryFiles(const std::filesystem::path& dir);
};

// Writes a whole file so that a crash or a full disk never leaves it half written: the text
// goes to a new temporary file of a unique name in the same folder (never through a link that
// stands there), is flushed to disk and renamed over the old one, and the folder is flushed.
// Returns an empty string on success, otherwise what went wrong.
std::string writeFileAtomically(const std::filesystem::path& target, const std::string& content);

}  // namespace crank
