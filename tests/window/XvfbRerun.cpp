/*
 * Runs a window test body either on SDL's offscreen driver or in a second process of this same
 * program under xvfb-run. The child finds an environment variable set, which makes the offscreen
 * tests skip and underXvfb run its body instead of starting yet another child. The parent sees
 * only the child's status and its logged output.
 */
#include "XvfbRerun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <gtest/gtest.h>

namespace crank::test {

namespace fs = std::filesystem;

bool inXvfbChild() { return std::getenv("CRANKSET_XVFB_CHILD") != nullptr; }

bool haveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

int rerunUnderXvfb(const std::string& testName, std::string& output) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const fs::path log = fs::temp_directory_path() / ("crankset-xvfb-" + std::to_string(::getpid()) + ".txt");
  const std::string cmd = "CRANKSET_XVFB_CHILD=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                          "' --gtest_filter='" + testName + "' > '" + log.string() + "' 2>&1";
  // This is the raw status from std::system, not a plain exit code: on Linux an exit with 1 reads
  // 256. Compare it with 0 only.
  const int rc = std::system(cmd.c_str());
  std::ostringstream text;
  text << std::ifstream(log).rdbuf();
  output = text.str();
  std::error_code ec;
  fs::remove(log, ec);
  return rc;
}

void withOffscreenDriver(const std::function<void()>& body) {
  if (inXvfbChild()) GTEST_SKIP() << "runs in the parent";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  // A failed ASSERT inside body returns from body alone, so the hints are still reset for later
  // tests.
  body();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void underXvfb(const std::string& testName, const std::function<void()>& body) {
  if (inXvfbChild()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    body();
    return;
  }
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  std::string output;
  EXPECT_EQ(rerunUnderXvfb(testName, output), 0) << output;
}

}  // namespace crank::test
