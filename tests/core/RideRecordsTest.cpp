// The ride records file: what a ride improves is kept, and whatever becomes of the file (the
// same damage the save file is tested against) no record is lost while a good backup stands,
// and the save file is never touched.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/RideRecords.h"
#include "core/SaveFixture.h"

namespace crank {
namespace {

namespace fs = std::filesystem;
using test::SaveFixture;

fs::path recordsPath() { return RideRecords::path(); }
fs::path backupPath() { return RideRecords::path() + ".bak"; }

// Matches on the start of the name only (rfind with position 0), so records.json and its .bak are
// not counted, while a kept file may carry whatever follows the prefix.
std::vector<fs::path> keptAside() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(recordsPath().parent_path()))
    if (e.path().filename().string().rfind("records.json.corrupt", 0) == 0) out.push_back(e.path());
  return out;
}

// Builds a ride whose other figures follow from its time and score. The splits fall at a third and
// two thirds of the time, and the combo is half the score, so 9000000000 gives a combo of
// 4500000000, still too large for 32 bits.
FinishedRide ride(int level, double time, std::int64_t score = 0, Medal medal = Medal::Bronze) {
  return {level, time, {time / 3, time * 2 / 3}, score, score / 2, "Back flip + Bunny hop x3",
          medal};
}

// add() reports whether the ride improved anything. 45.0 s with Bronze betters neither 40.0 s nor
// Silver and gives false; 38.5 s with Bronze gives true for the time alone, and the Silver medal
// stays.
TEST_F(SaveFixture, RideRecordsKeepTheBestOfEachAndSurviveARestart) {
  loadFresh();
  // Taken after loadFresh() has created the save file, so the later comparison is against real
  // content.
  const std::string saveBefore = readFile(savePath());
  RideRecords r = RideRecords::load();
  EXPECT_EQ(r.find(1), nullptr);
  EXPECT_TRUE(r.add(ride(1, 40.0, 0, Medal::Silver)));
  EXPECT_FALSE(r.add(ride(1, 45.0, 0, Medal::Bronze))) << "slower, and a lesser medal";
  EXPECT_TRUE(r.add(ride(1, 38.5, 0, Medal::Bronze)));
  EXPECT_TRUE(r.add(ride(66, 120.0, 9000000000LL, Medal::Gold))) << "a score past 32 bits";
  ASSERT_TRUE(r.save());

  const RideRecords back = RideRecords::load();
  const LevelRecord* one = back.find(1);
  ASSERT_NE(one, nullptr);
  EXPECT_DOUBLE_EQ(*one->bestTime, 38.5);
  // 38.5 / 3 = 12.8333... and 77 / 3 = 25.6666..., stored as 12.833 and 25.667. Splits of the
  // earlier 40.0 s ride would start with 13.333.
  EXPECT_EQ(one->splits, (std::vector<double>{12.833, 25.667}))
      << "the best-time ride's, to the millisecond";
  EXPECT_EQ(one->medal, Medal::Silver) << "the best medal stays";
  const LevelRecord* park = back.find(66);
  ASSERT_NE(park, nullptr);
  EXPECT_EQ(park->bestScore, 9000000000LL);
  EXPECT_EQ(park->bestCombo, 4500000000LL);
  EXPECT_EQ(park->bestComboTricks, "Back flip + Bunny hop x3");
  EXPECT_EQ(readFile(savePath()), saveBefore) << "the save file is left alone";
  EXPECT_FALSE(world.log().contains(LogLevel::Warning, "Records file"));
}

TEST_F(SaveFixture, ADamagedRecordsFileIsKeptAsideAndTheBackupOrNothingTakesOver) {
  alarm(30);  // a read that blocks on the pipe fails here instead of hanging the run
  loadFresh();
  RideRecords first;
  first.add(ride(1, 40.0));
  const std::string good = first.toText();
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    bool keptAside;
  };
  // The bytes are captured by value because the returned function runs long after the argument is
  // gone.
  auto text = [](std::string bytes) {
    return [bytes](const fs::path& p) { SaveFixture::writeFile(p, bytes); };
  };
  // The binary case passes its length explicitly, since its first byte is zero and would otherwise
  // end the string at once. The oversized case pads with kMaxFileBytes spaces, so it exceeds the
  // limit whatever the length of the good text.
  const std::vector<Case> cases = {
      {"empty", text(""), true},
      {"truncated", text(good.substr(0, good.size() / 2)), true},
      {"binary", text(std::string("\x00\xff\x13\x37PK\x03\x04", 8)), true},
      {"not an object", text("[1, 2, 3]"), true},
      {"trailing text", text(good + "xyz"), true},
      {"levels as a list", text(R"({"levels": []})"), true},
      {"a level that is no number", text(R"({"levels": {"first": {}}})"), true},
      {"level 0", text(R"({"levels": {"0": {}}})"), true},
      {"bestTime as text", text(R"({"levels": {"1": {"bestTime": "fast"}}})"), true},
      {"a negative time", text(R"({"levels": {"1": {"bestTime": -3}}})"), true},
      {"a negative score", text(R"({"levels": {"1": {"bestScore": -1}}})"), true},
      {"a split as text", text(R"({"levels": {"1": {"splits": [1.5, "x"]}}})"), true},
      {"an unknown medal", text(R"({"levels": {"1": {"medal": "platinum"}}})"), true},
      {"invalid UTF-8", text("{\"levels\": {\"1\": {\"bestComboTricks\": \"\xc3\x28\"}}}"), true},
      {"nested 100 deep", text(std::string(100, '[') + std::string(100, ']')), true},
      {"larger than its limit",
       text(good.substr(0, good.size() - 2) + std::string(RideRecords::kMaxFileBytes, ' ') + "}"),
       true},
      {"deleted", [](const fs::path& p) { fs::remove(p); }, false},
      {"a broken link",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_symlink("nowhere.json", p);
       },
       true},
      {"a named pipe",
       [](const fs::path& p) {
         fs::remove(p);
         // A failed ASSERT here leaves only this lambda, not the test.
         ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
       },
       true},
      {"a folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       },
       true},
  };
  for (bool withBackup : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withBackup ? ", good backup" : ", no backup"));
      RideRecords r;
      r.add(ride(1, 40.0));
      ASSERT_TRUE(r.save());
      // 35 s beats 40 s, so the two files differ: a loaded best time of 40.0 can only have come
      // from the backup.
      r.add(ride(1, 35.0));
      ASSERT_TRUE(r.save());  // the 40 s file is now the backup
      if (!withBackup) fs::remove(backupPath());
      c.damage(recordsPath());
      world.log().clear();
      const RideRecords loaded = RideRecords::load();

      const LevelRecord* one = loaded.find(1);
      if (withBackup) {
        ASSERT_NE(one, nullptr);
        EXPECT_DOUBLE_EQ(*one->bestTime, 40.0);
        EXPECT_TRUE(
            world.log().contains(LogLevel::Warning, "Your records were restored from the backup"));
        // symlink_status does not follow links, so a link left in place would fail here even if it
        // led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(recordsPath())))
            << "the backup is back in its place";
      } else {
        EXPECT_EQ(one, nullptr);
        // A missing file with no backup looks like a first start and brings no warning; each
        // damaged file does bring one.
        EXPECT_EQ(world.log().contains(LogLevel::Warning, "the records start empty"), c.keptAside);
      }
      EXPECT_EQ(keptAside().size(), c.keptAside ? 1u : 0u) << "kept for a look, never deleted";
      // remove_all, because in the folder case the kept item is a directory. Leftovers would also
      // spoil the count of the next case.
      for (const auto& p : keptAside()) fs::remove_all(p);
      fs::remove_all(recordsPath());
      fs::remove(backupPath());
    }
  }
  // Cancels the pending alarm, which would otherwise end the process during a later test.
  alarm(0);
}

}  // namespace
}  // namespace crank
