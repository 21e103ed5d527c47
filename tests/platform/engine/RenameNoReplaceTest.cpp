// Moving a file aside never replaces what stands at the new name, on Linux and without it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/RenameNoReplace.h"
#include "support/TestWorld.h"

namespace crank::test {
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file can't be opened, so a comparison with real content then
// fails.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next step renames it.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

using Rename = int (*)(const fs::path&, const fs::path&);
struct Way {
  const char* name;
  Rename rename;
};
// Both functions share one signature, so every check below runs on each of them.
const Way kWays[] = {{"native", &renameNoReplace}, {"portable", &renameNoReplacePortable}};

}  // namespace

TEST(RenameNoReplace, MovesOnlyToAFreeNameAndMovesLinksAsThemselves) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    // Made anew for each way, since the second pass needs the aside name to be free again.
    TestWorld world;
    const fs::path dir = world.dataDir();
    const fs::path from = dir / "save.json", to = dir / "save.json.aside";

    write(from, "mine");
    ASSERT_EQ(way.rename(from, to), 0);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(read(to), "mine");

    write(from, "newer");
    // Cleared first so that a value left by an earlier call can't pass for the one expected here.
    errno = 0;
    EXPECT_EQ(way.rename(from, to), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read(from), "newer") << "the file stays where it was";
    EXPECT_EQ(read(to), "mine") << "what stood at the new name is kept";

    errno = 0;
    EXPECT_EQ(way.rename(dir / "missing.json", dir / "missing.aside"), -1);
    EXPECT_EQ(errno, ENOENT);
    // Looks at the name itself without following a link, so even a dangling link left there would
    // be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "missing.aside")));

    const fs::path link = dir / "link.json", linkAside = dir / "link.aside";
    fs::create_symlink(from, link);
    ASSERT_EQ(way.rename(link, linkAside), 0);
    EXPECT_TRUE(fs::is_symlink(linkAside));
    EXPECT_EQ(fs::read_symlink(linkAside), from);
    EXPECT_EQ(read(from), "newer") << "the file the link names is not moved";
  }
}

}  // namespace crank::test
