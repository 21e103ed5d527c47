#include "platform/engine/BackedUpFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenameNoReplace.h"
#include "platform/engine/SafeFile.h"

namespace crank {
namespace fs = std::filesystem;

BackedUpFile::BackedUpFile(fs::path path, size_t maxBytes, IsGood isGood)
    : path_(std::move(path)), maxBytes_(maxBytes), isGood_(std::move(isGood)) {}

std::string BackedUpFile::read(const fs::path& file, std::string& text) const {
  FileRead r = SafeFile::read(file, maxBytes_);
  if (!r.ok) return r.missing ? "it is missing" : "it " + r.why;
  text = std::move(r.text);
  return {};
}

void BackedUpFile::keepBackup() const {
  std::string text;
  if (!read(path_, text).empty() || !isGood_(text)) return;
  const fs::path bak = backupPath();
  // A name of the form atomic writes use, so a start after a crash here clears it away.
  std::string link = bak.string() + ".tmp.XXXXXX";
  const int fd = ::mkostemp(link.data(), O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    // A second name for the same file costs no copy: made at the name just taken (only this
    // process knows it, and a link never follows), then renamed over the backup.
    std::error_code ec;
    ::unlink(link.c_str());
    fs::create_hard_link(path_, link, ec);
    if (!ec) {
      fs::rename(link, bak, ec);
      if (!ec) return;
    }
    ::unlink(link.c_str());
  }
  // No hard links on this file system: copy it.
  if (std::string why = writeFileAtomically(bak, text); !why.empty())
    Log::warning("Could not keep a backup of " + path_.filename().string() + ": " + why);
}

std::string BackedUpFile::write(const std::string& text) const {
  keepBackup();
  return writeFileAtomically(path_, text);
}

std::string BackedUpFile::moveAside() const {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = corruptPath().string() + "-" + stamp;
  for (int n = 1; n < 100; ++n) {
    const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    // A link is moved as itself; nothing there already is ever replaced.
    if (renameNoReplace(path_, aside) == 0) return aside;
    if (errno != EEXIST) break;
  }
  Log::error("Could not keep the unusable file " + path_.string() +
             " aside: " + std::strerror(errno));
  return {};
}

BackedUpFile::Loaded BackedUpFile::load() const {
  Loaded out;
  const std::string why = read(path_, out.text);
  if (why.empty() && isGood_(out.text)) {
    out.from = Loaded::From::File;
    return out;
  }
  const bool missing = why == "it is missing";
  out.problem = missing       ? "is missing"
                : why.empty() ? "holds nothing this game can use"
                              : "could not be read (" + path_.string() + ": " + why + ")";
  if (!missing) out.keptAs = moveAside();
  std::string backup;
  if (const std::string bakWhy = read(backupPath(), backup); bakWhy.empty() && isGood_(backup)) {
    if (std::string failed = writeFileAtomically(path_, backup); !failed.empty())
      Log::error("Could not put the backup back in place of " + path_.string() + ": " + failed);
    out.from = Loaded::From::Backup;
    out.text = std::move(backup);
    return out;
  } else if (bakWhy != "it is missing") {
    Log::warning("The backup " + backupPath().string() + " cannot be used either (" +
                 (bakWhy.empty() ? "it was changed" : bakWhy) + ")");
  }
  out.text.clear();
  return out;
}

}  // namespace crank
