#pragma once
// One running game per data directory. Two games writing the same save file would each
// replace the other's progress, so the second one to start is turned away: the lock is an
// flock on the folder itself and on "crankset.lock" in it, held for the life of this object and
// dropped by the system when the process ends, however it ends. The folder's own lock holds
// even when someone deletes the lock file while the game runs.

#include <filesystem>
#include <string>

namespace crank {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "crankset.lock";

  // Takes the lock; on success also clears what interrupted saves left there.
  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held: the folder is in use, or cannot be used at all.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  int dirFd_ = -1;
  std::string error_;
};

}  // namespace crank
