// What a player reads when a file is bad: one line that names the file, where in it, and what
// was wrong, with none of the file's own unprintable bytes sent raw to the log or terminal.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/headless/GameSession.h"
#include "app/headless/Script.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "level/LevelFileParser.h"
#include "level/LevelLibrary.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DataDirLock.h"
#include "platform/engine/Log.h"
#include "services/ConfigFile.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;

// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// below 0x20, so UTF-8 text would be refused. Line feeds fall under 0x20, which is what makes this
// a one-line test. An empty string passes, so callers must also check the text itself.
bool onePrintableLine(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The asset root is shared by the whole process, so it is remembered when the fixture is built and
// put back after the test, whatever a case did to it.
struct BadFileWords : ::testing::Test {
  test::TestWorld world;
  fs::path savedAssets = Assets::root();
  void TearDown() override { Assets::setRoot(savedAssets); }
  // Gives an empty string when nothing was warned. It looks through the whole log, so a caller
  // clears the log first or may get an older warning back.
  std::string lastWarning() {
    std::string last;
    for (const auto& l : world.log().lines())
      if (l.level == LogLevel::Warning) last = l.text;
    return last;
  }
  // Puts the bytes in place as the save file, loads them into a new SaveData and returns what the
  // log said about it. The log is cleared just before the load, so words from an earlier case
  // cannot be picked up.
  std::string saveWords(const std::string& bytes) {
    std::ofstream(KVT_SaveLoad::GetSavePath(), std::ios::binary) << bytes;
    SaveData::Instance() = std::make_unique<SaveData>();
    world.log().clear();
    KVT_SaveLoad::LoadProgress();
    // The rfind at position 0 is a prefix test. The cut keeps the closing bracket and drops the
    // rest, which tells where the file was kept. If that marker is absent, npos + 1 wraps to 0 and
    // the result is empty, which fails the comparison.
    for (const auto& l : world.log().lines())
      if (l.text.rfind("Save file could not be read", 0) == 0) return l.text.substr(0, l.text.find("); it is kept") + 1);
    return "(nothing said)";
  }
};

TEST_F(BadFileWords, EachBadFileIsNamedWithTheLineAndWhatWasWrong) {
  const std::string save = KVT_SaveLoad::GetSavePath();
  struct Case {
    const char* what;
    std::function<std::string()> words;
    std::string said;
  };
  // The actions are stored, not run, while the table is built; the loop below runs them in order
  // in one shared world. The binary save is given its length of 6 because a plain literal would
  // end at its zero byte. Columns count from 1: in the cut-off save, four spaces, the eight
  // characters of "Coins": and a space put the broken byte at column 14.
  const std::vector<Case> cases = {
      {"a save of binary bytes", [&] { return saveWords(std::string("\x1b[2J\x00\xff", 6)); },
       "Save file could not be read (" + save +
           ": not JSON: line 1, column 1: syntax error while parsing value - invalid literal)"},
      {"a cut-off save", [&] { return saveWords("{\n    \"Level\": 3,\n    \"Coins\": \xe2\x82"); },
       "Save file could not be read (" + save +
           ": not JSON: line 3, column 14: syntax error while parsing value - invalid literal)"},
      {"a save member of the wrong type", [&] { return saveWords("{\n    \"Level\": 3,\n    \"Coins\": \"many\"\n}"); },
       "Save file could not be read (" + save + ": line 3: member \"Coins\" has the wrong type)"},
      {"a settings file with a syntax error",
       [&] {
         world.log().clear();
         ConfigFile::parse("{\n  \"store\": [1, 2,]\n}", "config/store.json");
         return lastWarning();
       },
       "Settings file config/store.json is not valid JSON: line 2, column 18: syntax error while parsing value - "
       "unexpected ']'; expected '[', '{', or a literal"},
      {"a settings file that is a list",
       [&] {
         // The text is valid JSON, so it passes the syntax check and must be refused for its shape
         // instead.
         world.log().clear();
         ConfigFile::parse("[1]", "config/store.json");
         return lastWarning();
       },
       "Settings file config/store.json is a JSON array, not an object of settings"},
      {"a level file with a syntax error",
       [] { return LevelFileParser::parseText("{\"mode\": \"Career\",\n \"index\": 2\x07}", "career_02.json").error; },
       "career_02.json: not valid JSON: line 2, column 12: syntax error while parsing object - invalid literal; "
       "expected '}'"},
      {"a level field name with control bytes",
       [] {
         // The control byte is written as a JSON escape, so the text parses and the field name
         // really contains it. The refusal must then spell it out as \x1b instead of echoing it.
         return LevelFileParser::parseText("{\"mode\": \"Career\", \"index\": 2, \"Objectives\": [], \"tr\\u001b[0mack\": 1}",
                                           "career_02.json")
             .error;
       },
       "career_02.json: tr\\x1b[0mack: unknown field"},
      {"a script line of binary bytes",
       [] { return app::parseScript("wait 1\n\x1b]0;owned\x07 now\n").error; },
       "line 2: unknown command '\\x1b]0;owned\\x07'"},
      {"a level entry that is a folder",
       [&] {
         const fs::path levels = world.dataDir() / "levels";
         fs::create_directories(levels / "career_09.json");
         const LevelLibrary lib = LevelLibrary::load(levels);
         return lib.errors().empty() ? std::string("(nothing said)") : lib.errors().front();
       },
       "career_09.json: is a folder, not a file"},
      {"a link at the lock file",
       [&] {
         // The link's target does not exist, so a check that followed the link would find no file
         // there. The refusal has to come from looking at the link itself.
         const fs::path dir = world.dataDir() / "linked";
         fs::create_directories(dir);
         fs::create_symlink(world.dataDir() / "elsewhere", dir / "crankset.lock");
         return DataDirLock(dir).error();
       },
       "The data directory cannot be used: " + (world.dataDir() / "linked" / "crankset.lock").string() +
           ": is a symbolic link; remove it and start again"},
      {"no data files at all",
       [&] {
         app::ProgramOptions o;
         o.dataDir = (world.dataDir() / "game").string();
         o.assetsDir = (world.dataDir() / "no-assets").string();
         return app::GameSession(o).error();
       },
       "The game's data files are not in " + (world.dataDir() / "no-assets").string() +
           ": there is no such folder (give their folder with --assets)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Called once and kept: several cases create folders or links, and making the same link again
    // would throw.
    const std::string said = c.words();
    EXPECT_EQ(said, c.said);
    EXPECT_TRUE(onePrintableLine(said));
  }
}

}  // namespace
}  // namespace crank
