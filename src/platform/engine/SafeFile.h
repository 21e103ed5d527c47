#pragma once
// The one way the game reads a file: the save, the preferences, levels, the bike roster,
// settings, cross-promotion lists and scripts. Only a regular file within a size limit is read;
// a pipe, a device or a folder is refused without ever blocking on it, and so is a symbolic
// link unless the caller allows one. Every failure says what is wrong, naming the file.

#include <cstddef>
#include <filesystem>
#include <string>

namespace crank {

struct FileRead {
  bool ok = false;
  bool missing = false;  // nothing at all under that name
  std::string text;
  std::string why;    // what is wrong, when !ok ("is a symbolic link")
  std::string error;  // the same as "<path>: <why>"
};

class SafeFile {
 public:
  // Data-directory files refuse links (someone else may have planted one there); shipped data
  // files may be links into an installed tree.
  enum class Links { Refuse, Follow };

  static FileRead read(const std::filesystem::path& file, size_t maxBytes, Links links = Links::Refuse);

  // Opens a file to append to, creating it (mode 0644). A symbolic link, pipe or device under
  // that name is refused, and so is a file with other hard links (someone else's file linked
  // in). Returns the descriptor, or -1 with why in `error`.
  static int openForAppend(const std::filesystem::path& file, std::string& error);
  // Creates a new file (mode 0644) that nothing stood at before, making its folder if need be.
  // Nothing planted is written through: the folder must be a real folder, not a link, and a
  // link or file already at the name is refused. Returns the descriptor, or -1 with `error`.
  static int createNew(const std::filesystem::path& file, std::string& error);
  // Writes all of text to an open descriptor; false on failure.
  static bool writeAll(int fd, const std::string& text);
};

}  // namespace crank
