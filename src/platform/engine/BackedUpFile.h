#pragma once
// A data file kept so that nothing is lost: every write is atomic and first keeps the file it
// replaces as "<name>.bak", but only when that one was good (a file spoilt while the game runs
// must not push out the last good backup); a file that cannot be used is kept aside for a look
// as "<name>.corrupt-<UTC date>-<time>", never deleted, and a good backup takes its place.
// What makes a file's text good (a digest, a format) is the caller's to say. The save file
// and the ride records are kept this way.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace crank {

class BackedUpFile {
 public:
  using IsGood = std::function<bool(const std::string& text)>;

  BackedUpFile(std::filesystem::path path, size_t maxBytes, IsGood isGood);

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const { return path_.string() + ".bak"; }
  // Unusable files are kept under this name with "-<date>-<time>" added.
  std::filesystem::path corruptPath() const { return path_.string() + ".corrupt"; }

  // The file's text, read as a regular file within the size limit (a link, a pipe or a folder
  // is refused without blocking). Empty on success, else why ("it is missing" when nothing
  // stands there).
  std::string read(const std::filesystem::path& file, std::string& text) const;
  // The present file becomes the backup if it is good; then the text is written atomically.
  // Empty on success, else why (the present file is left as it was).
  std::string write(const std::string& text) const;
  // Keeps the present file as the backup if it is good (the first step of write).
  void keepBackup() const;
  // Moves the present file aside under a new corrupt name. Returns where it went, or empty
  // (and logs why).
  std::string moveAside() const;

  // Loading as a player expects: the file when good; else the file (if there was one) kept
  // aside and a good backup written back in its place; else nothing.
  struct Loaded {
    enum class From { File, Backup, Nothing } from = From::Nothing;
    std::string text;     // of the file or the backup taken
    std::string problem;  // what was wrong with the file: "is missing", "could not be read (...)"
    std::string keptAs;   // where the unusable file was moved, if it was
  };
  Loaded load() const;

 private:
  std::filesystem::path path_;
  size_t maxBytes_;
  IsGood isGood_;
};

}  // namespace crank
