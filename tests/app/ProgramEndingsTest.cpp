// Runs that cannot go well end at once, with a reason and a non-zero exit code, instead of
// playing on with nothing saved or never ending.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "app/headless/HeadlessProgram.h"
#include "app/headless/ProgramOptions.h"
#include "platform/engine/DataDirLock.h"
#include "support/TestWorld.h"

namespace crank::app {
namespace {

namespace fs = std::filesystem;

TEST(ProgramOptions, NumbersMustBeFiniteAndInRange) {
  struct Case {
    std::vector<std::string> args;
    bool accepted;
  };
  for (const Case& c : {Case{{"--max-seconds", "nan"}, false}, Case{{"--fps", "nan"}, false},
                        Case{{"--fps", "-nan"}, false}, Case{{"--fps", "inf"}, false},
                        Case{{"--max-seconds", "inf"}, false}, Case{{"--max-seconds", "1e30"}, false},
                        Case{{"--max-seconds", "0"}, false}, Case{{"--fps", "60x"}, false},
                        Case{{"--max-seconds", "2.5", "--fps", "30"}, true},
                        Case{{"--seed", "99999999999999999999"}, false}, Case{{"--seed", "-1"}, false},
                        Case{{"--seed", ""}, false}, Case{{"--seed", "7x"}, false}, Case{{"--seed", "+7"}, false},
                        Case{{"--seed", "18446744073709551615"}, true}, Case{{"--seed", "0"}, true}}) {
    std::vector<std::string> words{"crankset", "--headless"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    SCOPED_TRACE(words[2] + " " + words[3]);
    int exitCode = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.has_value(), c.accepted);
    if (o && c.args[0] == "--seed") {
      EXPECT_EQ(o->seed, std::stoull(c.args[1]));
    }
    if (!c.accepted) {
      EXPECT_NE(exitCode, 0);
    }
  }
}

TEST(HeadlessProgram, AnUnusableDataDirOrScriptEndsTheRunBeforeTheFirstFrame) {
  test::TestWorld world;
  const fs::path dir = world.dataDir();
  std::ofstream(dir / "a-file") << "not a folder";
  fs::create_directory(dir / "a-folder");
  std::ofstream(dir / "bad-key.script") << "wait 1\nkey NoSuchKey down\nstate\n";
  std::ofstream(dir / "bad-axis.script") << "state\naxis NoSuchAxis 1\n";
  struct Case {
    const char* what;
    std::function<void(ProgramOptions&)> set;
    std::string error;
  };
  // Declared outside the cases so that the lock taken by one of them lasts through runHeadless.
  // The reset at the end of each pass frees the folder for the cases after it.
  std::optional<DataDirLock> other;
  const std::vector<Case> cases = {
      {"data dir is a file", [&](ProgramOptions& o) { o.dataDir = (dir / "a-file").string(); },
       (dir / "a-file").string() + " is a file, not a folder"},
      {"data dir in use", [&](ProgramOptions& o) { other.emplace(o.dataDir); },
       "The data directory " + (dir / "game").string() + " is in use by another running game"},
      {"script is a folder", [&](ProgramOptions& o) { o.script = (dir / "a-folder").string(); }, "is a folder, not a file"},
      {"unknown key", [&](ProgramOptions& o) { o.script = (dir / "bad-key.script").string(); },
       "line 2: no key named 'NoSuchKey'"},
      {"unknown axis", [&](ProgramOptions& o) { o.script = (dir / "bad-axis.script").string(); },
       "line 2: no axis named 'NoSuchAxis'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramOptions o;
    o.headless = true;
    o.dataDir = (dir / "game").string();
    // Must follow the defaults: the in-use case locks whatever o.dataDir holds at this point.
    c.set(o);
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_NE(runHeadless(o, in, out, err), 0);
    EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << "nothing ran";
    other.reset();
  }
}

}  // namespace
}  // namespace crank::app
