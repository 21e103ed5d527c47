#include "platform/engine/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/DataDir.h"

namespace crank {
namespace {

// Takes an flock without waiting, or says why not: another game holds it, or the system refuses.
bool lockNow(int fd, const std::filesystem::path& dir, const std::filesystem::path& locked, std::string& error) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  const int err = errno;
  error = err == EWOULDBLOCK ? "The data directory " + dir.string() + " is in use by another running game"
                             : "The data directory cannot be locked: " + locked.string() + ": " + std::strerror(err);
  return false;
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  if (std::string why = DataDir::unusableBecause(dir); !why.empty()) {
    error_ = "The data directory cannot be used: " + why;
    return;
  }
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    error_ = "The data directory cannot be used: " + dir.string() + ": " + std::strerror(errno);
    return;
  }
  dirFd_ = dirFd;
  if (!lockNow(dirFd, dir, dir, error_)) return;
  const std::filesystem::path file = dir / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    // O_NOFOLLOW says ELOOP for a link, in words meant for a loop of links.
    const bool link = fd < 0 && err == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    error_ = "The data directory cannot be used: " + file.string() + ": " +
             (link ? "is a symbolic link; remove it and start again" : fd < 0 ? std::strerror(err) : "is not a regular file");
    if (fd >= 0) ::close(fd);
    return;
  }
  if (!lockNow(fd, dir, file, error_)) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  DataDir::removeStaleTemporaryFiles(dir);
}

DataDirLock::~DataDirLock() {
  // Closing drops the locks; the file stays for the next start.
  if (fd_ >= 0) ::close(fd_);
  if (dirFd_ >= 0) ::close(dirFd_);
}

}  // namespace crank
