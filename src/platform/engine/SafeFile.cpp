/*
 * Reads, appends to and creates files through POSIX descriptors, so that the checks are made on
 * the opened file and not on its name. Reading opens first, then examines the descriptor, and
 * hands back text only when the whole file was taken in. The two opening calls return a descriptor
 * that the caller must close, and writeAll can then fill it. Failures come back as text that names
 * the path, apart from writeAll, which only returns false.
 */
#include "platform/engine/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace crank {
namespace {

// Whole KiB, rounded down: 1536 bytes gives "1 KiB".
std::string kib(size_t bytes) { return std::to_string(bytes / 1024) + " KiB"; }

// With O_NOFOLLOW a link fails with ELOOP, which a loop of links also gives: tell them apart.
std::string whyNotOpened(const std::filesystem::path& file, int err, bool refusedLinks) {
  struct stat st {};
  if (refusedLinks && err == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return "is a symbolic link";
  if (err == ENXIO) return "is not a regular file";  // a socket, or a pipe nobody writes to
  return std::string("cannot be opened: ") + std::strerror(err);
}

}  // namespace

FileRead SafeFile::read(const std::filesystem::path& file, size_t maxBytes, Links links) {
  FileRead out;
  const bool refuse = links == Links::Refuse;
  // The text gathered so far stays in `data`, so a failed read returns an empty `text`, never a
  // part of the file.
  auto fail = [&](const std::string& why) {
    out.why = why;
    out.error = file.string() + ": " + why;
    return out;
  };
  // O_NONBLOCK: opening a pipe or a terminal must not wait for the other end.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (refuse ? O_NOFOLLOW : 0));
  if (fd < 0) {
    const int err = errno;
    out.missing = err == ENOENT;
    return fail(out.missing ? "does not exist" : whyNotOpened(file, err, refuse));
  }
  // Closes the descriptor on every return below, early failures included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // fstat looks at the descriptor, so the file examined is the one read even if another takes its
  // name meanwhile.
  if (::fstat(fd, &st) != 0) return fail(std::string("cannot be examined: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return fail("is larger than " + kib(maxBytes));

  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buf[8192];
  for (;;) {
    // A read may return fewer bytes than asked for; only 0 means the end of the file.
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // A signal cut the call short before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > maxBytes) return fail("is larger than " + kib(maxBytes));  // grew while read
  }
  out.ok = true;
  out.text = std::move(data);
  return out;
}

int SafeFile::openForAppend(const std::filesystem::path& file, std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                        0644);
  if (fd < 0) {
    error = file.string() + ": " + whyNotOpened(file, errno, true);
    return -1;
  }
  struct stat st {};
  // More than one link means the same file also stands under another name.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
    ::close(fd);
    error = file.string() + (S_ISREG(st.st_mode) ? ": has other hard links" : ": is not a regular file");
    return -1;
  }
  // Back to blocking writes: a full pipe is refused above, a regular file never says EAGAIN.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int SafeFile::createNew(const std::filesystem::path& file, std::string& error) {
  // A bare name such as "a.txt" has no parent path, so the current folder is used.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // Makes one level only: a missing grandparent is an error. EEXIST passes here even when the name
  // is not a folder; the open below settles that.
  if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    error = folder.string() + ": cannot be made a folder: " + std::strerror(errno);
    return -1;
  }
  // Keeping the folder open ties the openat below to this very folder, even if its path is changed
  // in between.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    const int err = errno;
    struct stat st {};
    const bool link = ::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    error = folder.string() + (link             ? ": is a symbolic link, not a folder"
                               : err == ENOTDIR ? ": is not a folder"
                                                : std::string(": cannot be opened: ") + std::strerror(err));
    return -1;
  }
  // O_EXCL: a link at the name is never followed, a file there never truncated.
  const int fd = ::openat(dir, file.filename().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                          0644);
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(dir);
  if (fd < 0)
    error = file.string() + (err == EEXIST ? std::string(": already exists") : ": cannot be created: " + std::string(std::strerror(err)));
  return fd;
}

// A write may take only part of the text: if 4096 of 10000 bytes go out, the next call starts at
// offset 4096 with 5904 left. Empty text succeeds without a write.
bool SafeFile::writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace crank
