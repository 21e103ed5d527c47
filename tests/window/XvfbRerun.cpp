#include "XvfbRerun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace crank::test {

namespace fs = std::filesystem;

bool inXvfbChild() { return std::getenv("CRANKSET_XVFB_CHILD") != nullptr; }

bool haveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

int rerunUnderXvfb(const std::string& testName, std::string& output) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const fs::path log = fs::temp_directory_path() / ("crankset-xvfb-" + std::to_string(::getpid()) + ".txt");
  const std::string cmd = "CRANKSET_XVFB_CHILD=1 xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                          "' --gtest_filter='" + testName + "' > '" + log.string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ostringstream text;
  text << std::ifstream(log).rdbuf();
  output = text.str();
  std::error_code ec;
  fs::remove(log, ec);
  return rc;
}

}  // namespace crank::test
