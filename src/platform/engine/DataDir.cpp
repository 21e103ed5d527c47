/*
 * Finds and creates the folder for the game's files, and replaces files in one step. The folder is
 * worked out afresh on each DataDir::path() call: first the override kept with the current
 * Runtime, then the environment, then the working directory. writeFileAtomically() builds its
 * temporary names from the same mark that isTemporaryName() looks for during the clean-up, so the
 * two must change together.
 */
#include "platform/engine/DataDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/engine/SafeFile.h"
#include "platform/engine/Runtime.h"

namespace crank {
namespace fs = std::filesystem;

namespace {

// A type of its own to ask Runtime::service() for; an empty path means that no override is set.
struct ChosenDataDir {
  std::optional<fs::path> path;
};
std::optional<fs::path>& chosen() { return Runtime::current().service<ChosenDataDir>().path; }

constexpr std::string_view kTempMark = ".tmp";
constexpr size_t kTempSuffixLength = 7;  // ".XXXXXX" after the mark

// Measures what follows the last mark: "save.json.tmp.a1B2c3" leaves 7 characters and
// "save.json.tmp" leaves 0, so both match, while "save.tmp.json" leaves 5 and does not. A name
// that starts with the mark has no target name before it and is refused.
bool isTemporaryName(const std::string& name) {
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return false;
  const size_t rest = name.size() - mark - kTempMark.size();
  return rest == 0 || (rest == kTempSuffixLength && name[mark + kTempMark.size()] == '.');
}

}  // namespace

void DataDir::set(const fs::path& dir) { chosen() = dir; }
void DataDir::reset() { chosen().reset(); }

fs::path DataDir::path() {
  fs::path p;
  if (chosen()) {
    p = *chosen();
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    // A variable set to an empty string counts as unset; joined here it would give a path relative
    // to the working directory.
    p = fs::path(xdg) / "crankset";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    p = fs::path(home) / ".local" / "share" / "crankset";
  } else {
    std::error_code ec;
    p = fs::current_path(ec) / "crankset-data";
  }
  std::error_code ec;
  fs::create_directories(p, ec);
  // The path is returned even when this fails, so callers learn of it only when they use the
  // folder.
  if (ec) Log::error("Could not create the data directory " + p.string() + ": " + ec.message());
  return p;
}

std::string DataDir::unusableBecause(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return dir.string() + " is a file, not a folder";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return dir.string() + " cannot be made a folder: " + ec.message();
  // Asked again because the first stat fails for a folder that create_directories() has only just
  // made.
  if (::stat(dir.c_str(), &st) != 0) return dir.string() + " cannot be examined: " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return dir.string() + " is a file, not a folder";
  // Adding or renaming entries in a folder takes both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return dir.string() + " cannot be written to: " + std::strerror(errno);
  return {};
}

void DataDir::removeStaleTemporaryFiles(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryName(name)) continue;
    // Links are removed themselves, never followed; folders are not ours to remove.
    std::error_code kind;
    // is_directory() looks through links, so the second test lets a link to a folder go on to
    // unlink().
    if (it->is_directory(kind) && !it->is_symlink(kind)) continue;
    if (::unlink(it->path().c_str()) == 0)
      Log::message("Removed " + name + ", left by an interrupted save");
  }
}

std::string writeFileAtomically(const fs::path& target, const std::string& content) {
  // mkstemp creates the file with O_EXCL: it never opens a link or a file that was already there.
  std::string name = target.string() + std::string(kTempMark) + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a temporary file beside " + target.string() + ": " + std::strerror(errno);
  // Copied only now, since mkostemp has written the real name over the X's.
  const fs::path tmp = name;
  auto failed = [&](const std::string& what) {
    // Read before close() and unlink(), which may change errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return what + " " + tmp.string() + ": " + why;
  };
  // mkostemp creates the file with mode 0600, which the rename would carry over to the target.
  if (::fchmod(fd, 0644) != 0) return failed("cannot set the mode of");
  if (!SafeFile::writeAll(fd, content)) return failed("cannot write");
  // Must come before the rename, or a crash could leave the new name on content that never reached
  // the disk.
  if (::fsync(fd) != 0) return failed("cannot flush");
  ::close(fd);
  // rename replaces whatever stands at the target, a link included, without following it.
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return "cannot replace " + target.string() + ": " + why;
  }
  // Make the rename itself durable.
  const int dfd = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
#ifdef __EMSCRIPTEN__
  // In the browser the folder is in memory: the page copies it to its lasting storage.
  EM_ASM(if (Module.persistSaves) Module.persistSaves(););
#endif
  return {};
}

}  // namespace crank
