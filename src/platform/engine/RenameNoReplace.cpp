/*
 * Renames a file while refusing a taken target name, in one renameat2 call on Linux and by
 * link-then-unlink elsewhere.
 */
#include "platform/engine/RenameNoReplace.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace crank {

int renameNoReplacePortable(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) {
    if (::unlink(from.c_str()) == 0) return 0;
    // Kept because the unlink that takes the new name back may change errno, which callers read.
    const int err = errno;
    ::unlink(to.c_str());
    errno = err;
    return -1;
  }
  if (errno == EEXIST) return -1;
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) return -1;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  // ENOENT alone shows the name is free; another lstat error leaves that unknown.
  if (errno != ENOENT) return -1;
  return ::rename(from.c_str(), to.c_str());
}

int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
  return renameNoReplacePortable(from, to);
#endif
}

}  // namespace crank
