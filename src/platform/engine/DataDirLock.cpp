/*
 * Claims a data folder for one process by locking a file in it. The constructor checks the folder,
 * opens the file, takes the lock and only then clears leftovers; a failure on the way leaves fd_
 * at -1 and the reason in error_.
 */
#include "platform/engine/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/DataDir.h"

namespace crank {

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  if (std::string why = DataDir::unusableBecause(dir); !why.empty()) {
    error_ = "The data directory cannot be used: " + why;
    return;
  }
  const std::filesystem::path file = dir / kFileName;
  // O_CLOEXEC matters to the lock: an flock lasts while any copy of the descriptor is open, so a
  // child program that inherited one would keep the folder locked.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "The data directory cannot be used: " + file.string() + ": " +
             (fd < 0 ? std::strerror(errno) : "is not a regular file");
    if (fd >= 0) ::close(fd);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    error_ = err == EWOULDBLOCK ? "The data directory " + dir.string() + " is in use by another running game"
                                : "The data directory cannot be locked: " + file.string() + ": " + std::strerror(err);
    return;
  }
  fd_ = fd;
  // Safe from deleting another game's half-written save only because the lock is already held.
  DataDir::removeStaleTemporaryFiles(dir);
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

}  // namespace crank
