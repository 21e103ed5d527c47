#include "app/headless/AssetsLocation.h"

#include <system_error>

#ifndef CRANKSET_INSTALLED_ASSETS
#define CRANKSET_INSTALLED_ASSETS "../share/crankset/assets"
#endif

namespace crank::app {

namespace fs = std::filesystem;

fs::path programDirectory(const char* argv0) {
  std::error_code ec;
  // Linux names the running program here whatever the working directory or PATH lookup was.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) {
    if (!argv0 || !*argv0) return {};
    const fs::path given(argv0);
    // A bare name was found through PATH: its folder is unknown from here.
    if (!given.has_parent_path()) return {};
    self = fs::weakly_canonical(given, ec);
    if (ec) return {};
  }
  return self.parent_path();
}

fs::path findAssets(const fs::path& programDir, const fs::path& builtIn) {
  std::error_code ec;
  const auto holdsLevels = [&ec](const fs::path& dir) {
    return fs::is_directory(dir / "levels", ec);
  };
  if (!programDir.empty()) {
    for (const fs::path& candidate :
         {programDir / CRANKSET_INSTALLED_ASSETS, programDir / "assets"}) {
      if (holdsLevels(candidate)) return candidate.lexically_normal();
    }
  }
  return builtIn;
}

}  // namespace crank::app
