#include "platform/engine/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"

namespace crank {
namespace fs = std::filesystem;

static std::optional<fs::path>& chosen() {
  static std::optional<fs::path> p;
  return p;
}

void DataDir::set(const fs::path& dir) { chosen() = dir; }
void DataDir::reset() { chosen().reset(); }

fs::path DataDir::path() {
  fs::path p;
  if (chosen()) {
    p = *chosen();
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    p = fs::path(xdg) / "crankset";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    p = fs::path(home) / ".local" / "share" / "crankset";
  } else {
    p = fs::current_path() / "crankset-data";
  }
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) Log::error("Could not create the data directory " + p.string() + ": " + ec.message());
  return p;
}

std::string writeFileAtomically(const fs::path& target, const std::string& content) {
  const fs::path tmp = target.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + tmp.string() + ": " + std::strerror(errno);
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return "cannot write " + tmp.string() + ": " + why;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return "cannot flush " + tmp.string() + ": " + why;
  }
  ::close(fd);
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
  return {};
}

bool readWholeFile(const fs::path& file, std::string& out, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string data;
  char buf[8192];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    data.append(buf, static_cast<size_t>(in.gcount()));
    if (data.size() > maxBytes) return false;
  }
  if (in.bad()) return false;
  out = std::move(data);
  return true;
}

}  // namespace crank
