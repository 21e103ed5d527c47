// Files someone else put in the game's way: links planted in the data directory, pipes where
// files should be, names the system cannot examine, leftovers of interrupted saves. The game
// must neither block, nor abort, nor write outside its folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/headless/Script.h"
#include "core/KVT_SaveLoad.h"
#include "core/SaveData.h"
#include "level/LevelFileParser.h"
#include "menus/BikeRoster.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Assets.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/DataDirLock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "services/KVT_CrossPromotion.h"
#include "services/StoreLinks.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so comparing with
// known content also catches a file that has gone.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Members are built in the order written, so world must stay above assets, whose path is taken
// from it.
struct HostileFiles : ::testing::Test {
  test::TestWorld world;
  fs::path savedAssets = Assets::root();
  fs::path assets = world.dataDir() / "assets";

  void SetUp() override {
    Assets::setRoot(assets);
    alarm(60);  // a read that blocks on a pipe fails the test instead of hanging the run
  }
  void TearDown() override {
    // Cancels the pending alarm, which would otherwise end the process during some later test.
    alarm(0);
    Assets::setRoot(savedAssets);
  }
};

TEST_F(HostileFiles, PreferencesThatCannotBeExaminedGiveAWarningNotAnAbort) {
  const bool root = geteuid() == 0;  // root enters any folder
  struct Case {
    const char* what;
    std::function<fs::path()> dataDir;
    bool warns;
  };
  // Each action prepares one unusable place and returns the data directory to use. In the first,
  // following the link leads back to itself, so the lookup fails with an error rather than with
  // "no such file"; the other two also fail before the file's existence can be settled.
  const std::vector<Case> cases = {
      {"prefs.json a link to itself",
       [&] {
         fs::create_symlink("prefs.json", world.dataDir() / "prefs.json");
         return world.dataDir();
       },
       true},
      {"a data dir name longer than the system allows",
       [&] { return world.dataDir() / std::string(300, 'd'); }, true},
      {"a data dir without search permission",
       [&] {
         const fs::path locked = world.dataDir() / "locked";
         fs::create_directory(locked);
         // Read and write without the search bit: the folder can be listed, but nothing inside it
         // can be examined.
         fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
         return locked;
       },
       !root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The directory is set before Reload, so the next read looks in the new place. The log is
    // cleared after Reload, so the warning expected below has to come from GetInt, the first use
    // of the preferences.
    DataDir::set(c.dataDir());
    Preferences::Reload();
    world.log().clear();
    EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY", 7), 7);
    // Root passes the permission check and simply finds no file, which is the ordinary first
    // start: the default comes back without a warning.
    EXPECT_EQ(world.log().contains(LogLevel::Warning, "Preferences file could not be read"), c.warns);
    Preferences::SetInt("MY_REWARD_KEY", 8);
    Preferences::Save();  // may fail, and says so; never aborts
  }
  // Gives the rights back before the world goes away; without them the folder's contents could not
  // be deleted.
  fs::permissions(world.dataDir() / "locked", fs::perms::owner_all);
}

// The preferences hold the reward calendar's state: a file that cannot be used is kept for a
// look, never silently replaced by the exit's save.
TEST_F(HostileFiles, ADamagedPreferencesFileIsKeptAsideAndSaid) {
  // Two kinds of damage: text that is not JSON, and valid JSON of the wrong shape. Both must yield
  // the default, a copy with the same bytes, and a warning that says where the copy is.
  const fs::path prefs = world.dataDir() / "prefs.json";
  const std::pair<std::string, std::string> cases[] = {
      {"{\"MY_REWARD_KEY\": {\"t\": \"int\", \"v\": 3}\n\x1b[2J",
       "Preferences file is damaged (" + prefs.string() +
           ": line 2, column 1: syntax error while parsing object - invalid literal; expected '}')"},
      {"[1, 2]", "Preferences file is damaged (" + prefs.string() + ": it is a JSON array, not an object)"},
  };
  for (const auto& [bytes, said] : cases) {
    SCOPED_TRACE(said);
    std::ofstream(prefs, std::ios::binary) << bytes;
    Preferences::Reload();
    world.log().clear();
    EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY", 7), 7);
    // The end of the kept file's name is not fixed, so it is found by its prefix.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(world.dataDir()))
      if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) aside.push_back(e.path());
    // Exactly one, which also relies on the previous round having removed its own copy at the end.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), bytes);
    EXPECT_TRUE(world.log().contains(LogLevel::Warning, said + "; it is kept as " + aside[0].string() +
                                                            "; starting with empty preferences."));
    Preferences::SetInt("MY_REWARD_KEY", 4);
    ASSERT_TRUE(Preferences::Save());
    // Drops what is in memory, so the 4 checked next must have come from the file just saved.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY", 7), 4) << "a new file in its place";
    fs::remove(aside[0]);
  }
  // A whole number beyond 32 bits is no int at all, not some other value.
  std::ofstream(prefs) << R"({"MY_REWARD_KEY": {"t": "int", "v": 4294967297}, "b": {"t": "int", "v": -2147483649}})";
  // Cut to 32 bits, 4294967297 would become 1 and -2147483649 would become 2147483647. Getting the
  // default 7 for both shows that neither was wrapped.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("MY_REWARD_KEY", 7), 7);
  EXPECT_EQ(Preferences::GetInt("b", 7), 7);
}

// Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
// here. A reader therefore has to find out what the file is without such a wait; if it blocks, the
// fixture's alarm ends the run.
TEST_F(HostileFiles, NamedPipesWhereFilesShouldBeAreRefusedWithoutBlocking) {
  struct Case {
    const char* what;
    fs::path file;
    std::function<void()> read;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"prefs.json", world.dataDir() / "prefs.json", [] { Preferences::GetInt("x"); },
       "Preferences file could not be read"},
      {"the bike roster", assets / "bikes/roster.json", [] { EXPECT_TRUE(BikeRoster::load().empty()); },
       "Settings file could not be read"},
      {"the store settings", assets / "config/store.json", [] { StoreLinks::settings(); },
       "Settings file could not be read"},
      {"a cross-promotion list", assets / "CrossPromotion/Developers/CranksetStudio.xml",
       [&] {
         // The list is read by a component, so the case needs a scene holding one and a frame for
         // it to run.
         world.load("promo", [](Runtime& rt) { rt.CreateObject("promo").AddComponent<KVT_CrossPromotion>(); });
         world.frames(1);
         EXPECT_TRUE(KVT_CrossPromotion::PromoGames().empty());
       },
       "Cross-promotion list"},
      {"a level file", assets / "levels/career_01.json",
       [&] {
         // The parser returns its error instead of logging it. The case logs it, so that the
         // checks shared by all cases can find it; the script case does the same.
         const LevelParse p = LevelFileParser::parseFile(assets / "levels/career_01.json");
         EXPECT_EQ(p.error, "career_01.json: is not a regular file");
         Log::warning(p.error);
       },
       "career_01.json: is not a regular file"},
      {"a script", world.dataDir() / "ride.script",
       [&] {
         const app::ScriptParse p = app::readScript((world.dataDir() / "ride.script").string(), std::cin);
         Log::warning(p.error);
       },
       "ride.script: is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.file.parent_path());
    ASSERT_EQ(mkfifo(c.file.c_str(), 0644), 0);
    world.restart();  // each read as a new start of the game
    // Cleared after the restart, so that a warning given while starting cannot satisfy the checks
    // below.
    world.log().clear();
    c.read();
    EXPECT_TRUE(world.log().contains(LogLevel::Warning, c.warning));
    EXPECT_TRUE(world.log().contains("is not a regular file"));
    fs::remove(c.file);
  }
}

TEST_F(HostileFiles, LinksPlantedInTheDataDirAreNeverWrittenThrough) {
  // The target lies beside the data directory, not in it, and carries its name so that worlds with
  // different directories do not share it.
  const fs::path victim = world.dataDir().parent_path() / (world.dataDir().filename().string() + "-victim");
  struct Case {
    const char* planted;
    std::function<void()> write;
  };
  // Both the final names and the temporary ones are planted, since a save that opened its
  // temporary file through a link would overwrite the target just as surely. The actions may fail
  // or replace the link; what counts is that the target keeps its text.
  const std::vector<Case> cases = {
      {"SavedGame.json.tmp",
       [] {
         SaveData::Instance() = std::make_unique<SaveData>();
         KVT_SaveLoad::SaveProgress();
       }},
      {"SavedGame.json",
       [] {
         SaveData::Instance() = std::make_unique<SaveData>();
         KVT_SaveLoad::SaveProgress();
       }},
      {"prefs.json.tmp",
       [] {
         Preferences::SetInt("MY_REWARD_KEY", 3);
         Preferences::Save();
       }},
      {"crankset.log",
       [] {
         Log::openFile(DataDir::file("crankset.log").string());
         Log::message("a line for the log file");
         // Closed before the target is read, so a line still held in a buffer cannot hide a write.
         Log::closeFile();
       }},
      {"analytics.jsonl", [] { AnalyticsService::instance().logEvent("level_start", "level", "1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    std::ofstream(victim) << "not the game's";
    const fs::path planted = world.dataDir() / c.planted;
    fs::create_symlink(victim, planted);
    c.write();
    EXPECT_EQ(readFile(victim), "not the game's");
    // Clears the planted name and the files a save makes; names that are absent are passed over.
    // Without this the second case would throw, because the first case's save leaves a
    // SavedGame.json where the link has to go. Removing a link leaves its target alone.
    for (const char* made : {c.planted, "SavedGame.json", "SavedGame.json.bak"}) fs::remove(world.dataDir() / made);
  }
  fs::remove(victim);
}

// A hard link is the file itself under a second name: refused like a symbolic one.
TEST_F(HostileFiles, HardLinksPlantedAtTheAppendedFilesAreRefused) {
  // Hard links cannot cross file systems, so the target is made next to the data directory.
  const fs::path victim = world.dataDir().parent_path() / (world.dataDir().filename().string() + "-victim");
  struct Case {
    const char* planted;
    std::function<void()> write;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"crankset.log",
       [] {
         // The refusal is reported by the return value, and the message and close that follow must
         // still leave the target untouched.
         EXPECT_FALSE(Log::openFile(DataDir::file("crankset.log").string()));
         Log::message("a line for the log file");
         Log::closeFile();
       },
       "Could not open the log file"},
      {"analytics.jsonl", [] { AnalyticsService::instance().logEvent("level_start", "level", "1"); },
       "Analytics event could not be written to"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    std::ofstream(victim) << "not the game's";
    const fs::path planted = world.dataDir() / c.planted;
    fs::create_hard_link(victim, planted);
    world.log().clear();
    c.write();
    EXPECT_EQ(readFile(victim), "not the game's");
    EXPECT_TRUE(world.log().contains(LogLevel::Warning, c.warning));
    EXPECT_TRUE(world.log().contains(planted.string() + ": has other hard links"));
    // Takes away one of the file's two names; the target stays and is linked again in the next
    // round.
    fs::remove(planted);
  }
  fs::remove(victim);
}

TEST_F(HostileFiles, TheDataDirLockAdmitsOneGameAndClearsWhatInterruptedSavesLeft) {
  const fs::path dir = world.dataDir();
  // Lies outside the directory and is reached through a link named like a leftover. If the
  // clean-up followed links, this text would be lost.
  const fs::path outside = dir.parent_path() / (dir.filename().string() + "-kept");
  std::ofstream(outside) << "kept";
  for (const char* left : {"SavedGame.json.tmp", "SavedGame.json.bak.tmp", "prefs.json.tmp.Ab12Cd"})
    std::ofstream(dir / left) << "{";
  fs::create_symlink(outside, dir / "SavedGame.json.tmp.zz99ZZ");
  // These two only resemble leftovers: a file with .tmp in the middle of its name, and a folder
  // ending in .tmp. Both must survive the clean-up.
  std::ofstream(dir / "notes.tmp.txt") << "mine";
  fs::create_directory(dir / "folder.tmp");

  {
    // Taking the lock also does the clean-up, so the listing below is compared right after
    // construction. The block around it sets the lock's lifetime: it ends at the closing brace.
    DataDirLock first(dir);
    ASSERT_TRUE(first.held()) << first.error();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"crankset.lock", "folder.tmp", "notes.tmp.txt"}));
    EXPECT_EQ(readFile(outside), "kept") << "a link is removed, not followed";

    // In the second round the lock file's name is gone while the first lock is still held. A
    // newcomer that just created and locked a new file under that name would succeed, and two
    // games would share the directory.
    for (const bool deleted : {false, true}) {
      SCOPED_TRACE(deleted ? "lock file deleted while the first game runs" : "lock file in place");
      if (deleted) fs::remove(dir / "crankset.lock");
      // Both locks live in one process here, so the refusal must not depend on the holder being
      // another process.
      DataDirLock second(dir);
      EXPECT_FALSE(second.held());
      EXPECT_EQ(second.error(), "The data directory " + dir.string() + " is in use by another running game");
    }
  }
  // A temporary, taken and released within this line. It also shows that the lock can be had again
  // after its file was deleted under the first holder.
  EXPECT_TRUE(DataDirLock(dir).held()) << "free again once the first game ends";
  fs::remove(outside);
}

}  // namespace
}  // namespace crank
