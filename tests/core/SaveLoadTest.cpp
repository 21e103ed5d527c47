/*
 * Exercises loading and saving of the progress file against real files in the test world's data
 * directory. Most tests save a known record, damage or edit the file, simulate a new process and
 * load again, then check the record, the files on disk and the log together. The rule behind them
 * is that an unusable file is moved aside, a backup that verifies takes its place, and defaults
 * are used only when there is no such backup. Two saves in a row are needed to get a backup,
 * because a save keeps the previous good file as one. Tests that loop over cases remove the files
 * kept aside after each round, since the next round counts them.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/resource.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveFixture.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using test::SaveFixture;
using Json = nlohmann::ordered_json;

// Logged when progress falls back to the defaults. Its absence is therefore checked wherever a
// file was accepted or a backup restored.
const std::string kWarning = "Save file modification detected, Resetting your progress !";

TEST_F(SaveFixture, FirstStartCreatesAFileWithDefaultsThatVerifiesOnTheNextLoad) {
  loadFresh();
  const std::string path = savePath().string();
  EXPECT_TRUE(world.log().contains(LogLevel::Message, "New Game Creation Successful --> " + path));
  ASSERT_TRUE(fs::exists(path));
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(path));
  const Json j = Json::parse(readFile(path));
  EXPECT_EQ(j["Level"], 1);
  EXPECT_EQ(j["megaramp_level"], 1);
  EXPECT_EQ(j["Coins"], 0);
  EXPECT_EQ(j["Players"], Json::parse("[true,false,false,false,false,false,false,false]"));
  EXPECT_EQ(j["LevleReward"], Json(std::vector<bool>(65, false)));

  world.log().clear();
  // Drops the record and the log is already cleared, so what follows comes from the file alone.
  freshProcess();
  loadFresh();
  EXPECT_FALSE(world.log().contains(kWarning));
  EXPECT_TRUE(world.log().contains(LogLevel::Message, "Game Load Successful --> " + path));
  EXPECT_FALSE(fs::exists(KVT_SaveLoad::backupPath())) << "no earlier file to keep";
}

// saveProgressed() sets every member away from its default, so a member lost on the way would show
// up as a default value here.
TEST_F(SaveFixture, ProgressSurvivesARestart) {
  saveProgressed();
  freshProcess();
  loadFresh();
  EXPECT_EQ(save().Level, 5);
  EXPECT_EQ(save().megaramp_level, 3);
  EXPECT_FALSE(save().MusicOn);
  EXPECT_EQ(save().Coins, 300);
  EXPECT_EQ(save().currentCar, 2);
  EXPECT_TRUE(save().initData);
  EXPECT_TRUE(save().Players[3]);
  EXPECT_TRUE(save().LevleReward[10]);
  EXPECT_FALSE(world.log().contains(kWarning));
}

// One change made to a parsed save file. accepted tells whether the file should still load as it
// is, without the backup or the defaults stepping in.
struct HandEdit {
  const char* what;
  std::function<std::string(Json&)> edit;  // returns the new file text
  bool accepted;
};

// The digest covers the values of the hashed members, not the bytes of the file. Reordering, other
// whitespace and unknown members therefore pass, while a changed coin count, or a missing or
// emptied digest, does not.
TEST_F(SaveFixture, HandEditsOfHashedMembersResetAndTheOthersAreAccepted) {
  auto indented = [](Json& j) { return j.dump(4); };
  // Converting to plain nlohmann::json sorts the members by name, which is how the reordered case
  // gets its new order.
  const std::vector<HandEdit> edits = {
      {"Coins raised", [&](Json& j) { j["Coins"] = 99999; return indented(j); }, false},
      {"Level lowered", [&](Json& j) { j["Level"] = 1; return indented(j); }, false},
      {"bike bought", [&](Json& j) { j["Players"][7] = true; return indented(j); }, false},
      {"reward flag cleared", [&](Json& j) { j["LevleReward"][10] = false; return indented(j); }, false},
      {"digest removed", [&](Json& j) { j.erase("hashOfSaveData"); return indented(j); }, false},
      {"digest emptied", [&](Json& j) { j["hashOfSaveData"] = ""; return indented(j); }, false},
      {"megaramp_level changed", [&](Json& j) { j["megaramp_level"] = 4; return indented(j); }, true},
      {"MusicOn switched", [&](Json& j) { j["MusicOn"] = true; return indented(j); }, true},
      {"members reordered, no whitespace", [](Json& j) { return nlohmann::json(j).dump(); }, true},
      {"tabs and CRLF", [](Json& j) {
         std::string s = j.dump(1, '\t');
         std::string out;
         // Only line breaks of the layout are affected, as JSON writes a line break inside a
         // string as an escape.
         for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return out;
       }, true},
      {"unknown member added", [&](Json& j) { j["Extra"] = {1, 2}; return indented(j); }, true},
  };
  for (bool withBackup : {true, false}) {
    for (const auto& e : edits) {
      SCOPED_TRACE(std::string(e.what) + (withBackup ? ", good backup" : ", no backup"));
      saveProgressed(100);
      saveProgressed(300);  // the 100-coin file is now the backup
      if (!withBackup) fs::remove(KVT_SaveLoad::backupPath());
      // Read after both saves, so each edit starts from the 300-coin file with a valid digest.
      Json j = Json::parse(readFile(savePath()));
      const std::string edited = e.edit(j);
      writeFile(savePath(), edited);
      freshProcess();
      world.log().clear();
      loadFresh();

      // Expected for rejected edits too: the load ends in success once the backup or the defaults
      // are in place.
      EXPECT_TRUE(world.log().contains(LogLevel::Message, "Game Load Successful --> " + savePath().string()));
      EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
      if (e.accepted) {
        EXPECT_TRUE(corruptFiles().empty());
        EXPECT_FALSE(world.log().contains(kWarning));
        EXPECT_EQ(save().Coins, 300);
        EXPECT_EQ(save().Level, 5);
        continue;
      }
      // The edits never load; the edited file is kept, not deleted.
      const auto kept = corruptFiles();
      // Has to stop the test on failure, because kept[0] is used next.
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(readFile(kept[0]), edited);
      EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Save file was changed outside the game; it is kept as " +
                                                              kept[0].string()));
      if (withBackup) {
        EXPECT_FALSE(world.log().contains(kWarning)) << "nothing was reset";
        EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Your progress was restored from the backup"));
        // 100 coins identifies the backup: 300 would be the edited file's value or its last good
        // state, 99999 the edit, and 0 the defaults.
        EXPECT_EQ(save().Coins, 100);
        EXPECT_EQ(save().Level, 5);
        // The restored record must also be on disk, not just in memory.
        EXPECT_EQ(Json::parse(readFile(savePath()))["Coins"], 100);
      } else {
        EXPECT_EQ(world.log().count(kWarning), 1);
        EXPECT_TRUE(isDefault(save()));
        EXPECT_EQ(Json::parse(readFile(savePath()))["Coins"], 0) << "defaults rewritten";
      }
      removeCorruptFiles();
    }
  }
  // The two members outside the digest really are taken from the file.
  saveProgressed();
  // The loop above checks only Coins and Level for accepted edits. Here the edited values
  // themselves must arrive: megaramp_level goes from 3 to 4 and MusicOn from false to true.
  Json j = Json::parse(readFile(savePath()));
  j["megaramp_level"] = 4;
  j["MusicOn"] = true;
  writeFile(savePath(), j.dump(4));
  freshProcess();
  loadFresh();
  EXPECT_EQ(save().megaramp_level, 4);
  EXPECT_TRUE(save().MusicOn);
}

// nested(2) gives {"Extra": [[]]}. An unknown member is otherwise ignored, so the depth alone is
// what makes such a file unreadable.
std::string nested(int depth) { return "{\"Extra\": " + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST_F(SaveFixture, UnreadableFilesAreKeptAsideAndTheBackupOrTheDefaultsTakeOver) {
  saveProgressed(300);
  const std::string good = readFile(savePath());
  // Each entry fails in the reader, before any question of the digest. 4294967296 is 2^32 and
  // would become 0 if cut to 32 bits, a believable coin count. The oversized file is still valid
  // JSON, with 70 * 1024 = 71680 spaces before its closing brace, so only its size speaks against
  // it.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"binary", std::string("\x00\xff\x13\x37PK\x03\x04", 8)},
      {"not an object", "[1, 2, 3]"},
      {"trailing text", good + "xyz"},
      {"Coins as text", R"({"Level": 5, "Coins": "many"})"},
      {"Coins beyond 32 bits", R"({"Coins": 4294967296})"},
      {"Level as fraction", R"({"Level": 1.5})"},
      {"MusicOn as number", R"({"MusicOn": 1})"},
      {"digest as null", R"({"hashOfSaveData": null})"},
      {"3 Players", R"({"Players": [true, false, true]})"},
      {"9 Players", R"({"Players": [true, false, false, false, false, false, false, false, false]})"},
      {"Players of numbers", R"({"Players": [1, 0, 0, 0, 0, 0, 0, 0]})"},
      {"64 reward flags", "{\"LevleReward\": " + Json(std::vector<bool>(64, false)).dump() + "}"},
      {"invalid UTF-8", "{\"hashOfSaveData\": \"\xc3\x28\"}"},
      {"nested 100 deep", nested(100)},
      {"larger than 64 KiB", good.substr(0, good.size() - 1) + std::string(70 * 1024, ' ') + "}"},
  };
  for (bool withBackup : {true, false}) {
    for (const auto& [what, bytes] : files) {
      SCOPED_TRACE(std::string(what) + (withBackup ? ", good backup" : ", no backup"));
      saveProgressed(300);
      saveProgressed(500);  // the 300-coin file is now the backup
      if (!withBackup) fs::remove(KVT_SaveLoad::backupPath());
      writeFile(savePath(), bytes);
      freshProcess();
      world.log().clear();
      loadFresh();

      const auto kept = corruptFiles();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(readFile(kept[0]), bytes) << "kept aside unchanged";
      // A different message from the one for edited files, which parse but do not match their
      // digest.
      EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Save file could not be read"));
      EXPECT_EQ(world.log().count(kWarning), withBackup ? 0 : 1) << "the reset is said only when it happens";
      EXPECT_TRUE(world.log().contains(LogLevel::Message, "Game Load Successful --> " + savePath().string()));
      EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
      // Files with 3 or 9 Players or 64 reward flags must not leave arrays of those lengths in the
      // record.
      ASSERT_EQ(save().Players.size(), 8u);
      ASSERT_EQ(save().LevleReward.size(), 65u);
      if (withBackup) {
        // The 500 coins of the latest save are lost with the damaged file; the backup is one save
        // behind.
        EXPECT_EQ(save().Coins, 300);
        EXPECT_EQ(save().Level, 5);
      } else {
        EXPECT_TRUE(isDefault(save()));
      }
      removeCorruptFiles();
    }
  }
}

// Whatever became of the save file, a good backup brings the progress back, the file is kept
// aside for a look, and the next save keeps the good backup rather than the damage.
TEST_F(SaveFixture, AGoodBackupReplacesASaveFileThatIsGoneLinkedOrNoFile) {
  alarm(30);  // a read that blocks on the pipe fails here instead of hanging the run
  const fs::path outside = world.dataDir() / "elsewhere.json";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    bool keptAside;
  };
  const std::vector<Case> cases = {
      {"deleted", [](const fs::path& p) { fs::remove(p); }, false},
      {"a broken link", [](const fs::path& p) { fs::remove(p); fs::create_symlink("nowhere.json", p); }, true},
      {"a link to a save elsewhere",
       [&](const fs::path& p) {
         // The link's target is a complete 500-coin save, so getting 300 coins afterwards shows
         // that a link is refused even when it leads to a good file.
         fs::copy_file(p, outside, fs::copy_options::overwrite_existing);
         fs::remove(p);
         fs::create_symlink(outside, p);
       },
       true},
      {"a named pipe", [](const fs::path& p) { fs::remove(p); ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true},
      {"a folder", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    saveProgressed(300);
    saveProgressed(500);  // the 300-coin file is now the backup
    c.damage(savePath());
    freshProcess();
    world.log().clear();
    loadFresh();

    EXPECT_EQ(save().Coins, 300);
    EXPECT_EQ(save().Level, 5);
    EXPECT_TRUE(world.log().contains(LogLevel::Warning, "Your progress was restored from the backup"));
    EXPECT_FALSE(world.log().contains(kWarning));
    EXPECT_TRUE(world.log().contains(LogLevel::Message, "Game Load Successful --> " + savePath().string()));
    // Checks the path itself without following links: the link, pipe or folder must have been
    // replaced by a real file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(savePath())));
    EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
    EXPECT_EQ(corruptFiles().size(), c.keptAside ? 1u : 0u);

    // The restored file is the previous good file for this save, so it becomes the backup in turn.
    // Had the damage stayed in place, it could have ended up there instead.
    save().Coins = 600;
    KVT_SaveLoad::SaveProgress();
    EXPECT_TRUE(KVT_SaveLoad::fileVerifies(KVT_SaveLoad::backupPath())) << "the backup is still a good save";
    // The folder case leaves a directory, so removeCorruptFiles(), meant for plain files, is not
    // used here.
    for (const auto& p : corruptFiles()) fs::remove_all(p);
  }
  alarm(0);
}

TEST_F(SaveFixture, EveryUnusableSaveFileIsKeptUnderItsOwnName) {
  // The kept files are deliberately not removed between rounds, so each new one meets the names of
  // those before it.
  for (int i = 0; i < 3; ++i) {
    saveProgressed(300 + i);
    writeFile(savePath(), "not a save " + std::to_string(i));
    freshProcess();
    loadFresh();
  }
  const auto kept = corruptFiles();
  ASSERT_EQ(kept.size(), 3u) << "none replaced an earlier one";
  std::vector<std::string> texts;
  for (const auto& p : kept) texts.push_back(readFile(p));
  // Sorting the contents keeps the test independent of how the kept files are named.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"not a save 0", "not a save 1", "not a save 2"}));
}

// Both files are bad in different ways: the backup parses but no longer matches its digest, and
// the save file does not parse. Only the defaults are left, and they must be written out as a file
// that verifies.
TEST_F(SaveFixture, ABackupThatDoesNotVerifyIsNotRestored) {
  saveProgressed(300);
  saveProgressed(500);
  Json bak = Json::parse(readFile(KVT_SaveLoad::backupPath()));
  bak["Coins"] = 100000;
  writeFile(KVT_SaveLoad::backupPath(), bak.dump(4));
  writeFile(savePath(), "{");
  freshProcess();
  loadFresh();
  EXPECT_TRUE(isDefault(save()));
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
}

TEST_F(SaveFixture, EachSaveKeepsThePreviousGoodFileAsBackup) {
  saveProgressed(300);
  const std::string first = readFile(savePath());
  saveProgressed(500);
  EXPECT_EQ(readFile(KVT_SaveLoad::backupPath()), first);
  const std::string second = readFile(savePath());

  // A file edited while the game runs is not good: the last good backup stays.
  Json edited = Json::parse(second);
  edited["Coins"] = 99999;
  writeFile(savePath(), edited.dump(4));
  // The running game still holds its own record, so this save overwrites the edited file. The
  // backup remains the 300-coin file; copying the 99999-coin file over it would leave no good
  // backup.
  save().Coins = 700;
  KVT_SaveLoad::SaveProgress();
  EXPECT_EQ(readFile(KVT_SaveLoad::backupPath()), first);
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
}

TEST_F(SaveFixture, AFailedWriteIsLoggedAndLeavesThePreviousFile) {
  saveProgressed(300);
  const std::string before = readFile(savePath());
  // A file size limit makes the write fail part way, as a full disk does.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
  // the write returns an error that the save code can handle.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Far below the size of a save file, which is over 1200 bytes. Only the soft limit is lowered,
  // so it can be raised again without privileges.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  save().Coins = 900;
  KVT_SaveLoad::SaveProgress();
  // Put back before any check, since the limit holds for every file the process writes.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Could not save the game"));
  // The old file must be whole, so a failing save may not have started to overwrite it.
  EXPECT_EQ(readFile(savePath()), before);
  for (const auto& e : fs::directory_iterator(world.dataDir()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path() << " left behind";
}

TEST_F(SaveFixture, DeleteProgressRemovesTheFileAndItsBackupAndTheNextStartIsANewGame) {
  KVT_SaveLoad::DeleteProgress();  // nothing there: nothing happens
  EXPECT_TRUE(world.log().lines().empty());

  saveProgressed(300);
  saveProgressed(500);
  ASSERT_TRUE(fs::exists(KVT_SaveLoad::backupPath()));
  KVT_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(savePath()));
  // The backup has to go as well: with only the save file missing, the next start would restore
  // the 300 coins from it.
  EXPECT_FALSE(fs::exists(KVT_SaveLoad::backupPath()));

  freshProcess();
  loadFresh();
  EXPECT_TRUE(world.log().contains("New Game Creation Successful --> "));
  EXPECT_TRUE(isDefault(save()));
}

// A file with 3 Players or 66 reward flags would be refused as unreadable on the next start, so
// the lengths are put right before writing.
TEST_F(SaveFixture, FlagArraysOfOtherLengthsAreMendedOnSaveSoTheNextStartKeepsTheProgress) {
  SaveData::Instance() = std::make_unique<SaveData>();
  save().Coins = 80;
  save().Players.resize(3);
  save().LevleReward.push_back(true);
  KVT_SaveLoad::SaveProgress();
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Players entries instead of 8"));
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "LevleReward entries instead of 65"));
  freshProcess();
  loadFresh();
  EXPECT_FALSE(world.log().contains(kWarning));
  EXPECT_EQ(save().Coins, 80);
  // The three remaining entries are the default true, false, false, and the five added ones are
  // false, which gives the default array again.
  EXPECT_EQ(save().Players, SaveData().Players);
}

// ordered_json keeps the members in file order, so comparing two results catches a changed order
// as well as an added or missing member.
std::vector<std::string> memberNames(const std::string& text) {
  const Json doc = Json::parse(text);
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  return keys;
}

// A save whose digest verifies but whose counters sit below anything playable is mended on
// load, from the file or from the backup, with a word in the log; the file keeps its members.
TEST_F(SaveFixture, CountersBelowTheirLowestValueAreRaisedOnLoadWithAWarning) {
  // spoil alters the live record before saving; the three numbers are what the load must then
  // give. Counters not spoilt keep the values of saveProgressed(300): 5, 3 and 300.
  struct Case {
    const char* what;
    std::function<void(SaveData&)> spoil;
    int level, megaramp, coins;
  } cases[] = {
      {"Level 0", [](SaveData& r) { r.Level = 0; }, 1, 3, 300},
      {"Level negative", [](SaveData& r) { r.Level = -7; }, 1, 3, 300},
      {"megaramp_level 0", [](SaveData& r) { r.megaramp_level = 0; }, 5, 1, 300},
      {"Coins in debt", [](SaveData& r) { r.Coins = -250; }, 5, 3, 0},
      {"all at their lowest int",
       [](SaveData& r) { r.Level = r.megaramp_level = r.Coins = INT_MIN; }, 1, 1, 0},
  };
  for (bool fromBackup : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fromBackup ? ", from the backup" : ""));
      saveProgressed(300);
      c.spoil(save());
      KVT_SaveLoad::SaveProgress();
      // Saving does not correct the counters, and the digest is made from the spoilt values. The
      // file therefore verifies, and the load has to mend it rather than reject it.
      ASSERT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
      const std::vector<std::string> members = memberNames(readFile(savePath()));
      if (fromBackup) {
        KVT_SaveLoad::SaveProgress();  // the spoilt file becomes the backup
        writeFile(savePath(), "not a save");
      }
      freshProcess();
      world.log().clear();
      loadFresh();
      EXPECT_EQ(save().Level, c.level);
      EXPECT_EQ(save().megaramp_level, c.megaramp);
      EXPECT_EQ(save().Coins, c.coins);
      EXPECT_TRUE(world.log().contains(LogLevel::Warning, "below its lowest value"));
      EXPECT_FALSE(world.log().contains(kWarning)) << "the progress is kept";
      KVT_SaveLoad::SaveProgress();
      // Mending may change values but not the members or their order.
      EXPECT_EQ(memberNames(readFile(savePath())), members) << "the same layout";
      freshProcess();
      world.log().clear();
      loadFresh();
      EXPECT_EQ(save().Level, c.level) << "the mend was saved";
      // A second warning would mean that the mended value never reached the file.
      EXPECT_FALSE(world.log().contains(LogLevel::Warning, "below its lowest value"));
      removeCorruptFiles();
    }
  }
}

// Calls LoadProgress() directly, because loadFresh() would create the record itself and hide
// whether loading does.
TEST_F(SaveFixture, WithoutARecordSavingIsRefusedAndLoadingMakesOne) {
  KVT_SaveLoad::SaveProgress();
  EXPECT_TRUE(world.log().contains(LogLevel::Error, "Nothing to save"));
  EXPECT_FALSE(fs::exists(savePath()));
  KVT_SaveLoad::LoadProgress();
  ASSERT_TRUE(SaveData::Instance());
  EXPECT_TRUE(KVT_SaveLoad::fileVerifies(savePath()));
}

}  // namespace
}  // namespace crank
