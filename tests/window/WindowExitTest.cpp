// The window program started and quit the way a player does, in a real X server. In the
// sanitizer build the leak checker looks at that exit: the few allocations the system's
// graphics and desktop libraries keep for the life of the process are suppressed by the
// names in cmake/lsan-system-libraries.supp, so any other leak fails this test.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "XvfbRerun.h"
#include "support/ProgramRun.h"

namespace crank::test {
namespace {

namespace fs = std::filesystem;

TEST(WindowExit, AStartAndAQuitEndWithExitCodeZeroAndNoLeakReport) {
  if (inXvfbChild()) GTEST_SKIP() << "runs in the parent";
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const char* src = std::getenv("CRANKSET_SOURCE_DIR");
  const fs::path suppressions = fs::path(src ? src : ".") / "cmake" / "lsan-system-libraries.supp";
  ASSERT_TRUE(fs::is_regular_file(suppressions)) << suppressions;
  const fs::path dir = fs::temp_directory_path() / ("crankset-window-exit-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "quit.script") << "wait 1\nquit\n";
  const fs::path output = dir / "output.txt";
  const std::string command = "LSAN_OPTIONS='suppressions=" + suppressions.string() +
                              ":print_suppressions=0' xvfb-run -a -s '-screen 0 1280x720x24' '" +
                              programPath().string() + "' --data-dir '" + (dir / "data").string() + "' --script '" +
                              (dir / "quit.script").string() + "' > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string printed = readFile(output);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;
  EXPECT_EQ(printed.find("LeakSanitizer"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Sanitizer"), std::string::npos) << printed;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace crank::test
