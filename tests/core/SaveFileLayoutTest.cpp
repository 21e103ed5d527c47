/*
 * Pins down the text form of a save record and the digest taken over it. An independent rendering
 * of the layout is compared with the hashed text and with the file that SaveProgress writes. The
 * digest is computed over a copy of the record in which megaramp_level, MusicOn and the digest
 * itself hold their defaults, while the file carries the live values. The remaining tests cover
 * escaping, partial reading and the bounds of the flag accessors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveFileFormat.h"
#include "core/SaveFixture.h"

namespace crank {
namespace {

using test::SaveFixture;

// The file layout written out line by line from its rules, independently of the writer.
std::string layoutOf(const SaveData& r) {
  // One flag per line, with a comma after each but the last; an empty array stays on one line as
  // [].
  auto flags = [](const std::vector<bool>& v) {
    if (v.empty()) return std::string("[]");
    std::string s = "[\n";
    for (size_t i = 0; i < v.size(); ++i)
      s += std::string("        ") + (v[i] ? "true" : "false") + (i + 1 < v.size() ? ",\n" : "\n");
    return s + "    ]";
  };
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  // The digest is inserted without escaping, which suits an empty or hexadecimal one. A digest
  // containing a quote is checked separately below.
  return "{\n"
         "    \"Level\": " + std::to_string(r.Level) + ",\n"
         "    \"megaramp_level\": " + std::to_string(r.megaramp_level) + ",\n"
         "    \"Coins\": " + std::to_string(r.Coins) + ",\n"
         "    \"currentCar\": " + std::to_string(r.currentCar) + ",\n"
         "    \"MusicOn\": " + b(r.MusicOn) + ",\n"
         "    \"Players\": " + flags(r.Players) + ",\n"
         "    \"initData\": " + b(r.initData) + ",\n"
         "    \"hashOfSaveData\": \"" + r.hashOfSaveData + "\",\n"
         "    \"LevleReward\": " + flags(r.LevleReward) + "\n"
         "}";
}

TEST_F(SaveFixture, DefaultRecordHashesA1294ByteTextAndIsWrittenInTheLayout) {
  SaveData::Instance() = std::make_unique<SaveData>();
  const std::string hashed = KVT_SaveLoad::SaveObjectJSON();
  // The 65 false reward flags alone take 2 + 64 * 15 + 14 + 5 = 981 of these bytes, so a change to
  // the flag count, the indent or a default value shows up here.
  EXPECT_EQ(hashed.size(), 1294u);
  EXPECT_EQ(hashed, layoutOf(SaveData()));

  KVT_SaveLoad::SaveProgress();
  const std::string file = readFile(savePath());
  EXPECT_EQ(save().hashOfSaveData, KVT_SaveLoad::HashGenerator(hashed));
  EXPECT_EQ(save().hashOfSaveData.size(), 64u);
  EXPECT_EQ(file, layoutOf(save()));
  // The hashed text has an empty digest; the file differs only by the 64 characters put between
  // those quotes.
  EXPECT_EQ(file.size(), 1294u + 64u);
  EXPECT_NE(file.back(), '\n');
  EXPECT_EQ(file.find('\r'), std::string::npos);

  saveProgressed();
  EXPECT_EQ(readFile(savePath()), layoutOf(save())) << "live values of the members outside the digest";
}

TEST(SaveFileFormat, WritesEmptyArraysAndNegativeNumbersInTheLayout) {
  SaveData r;
  r.Coins = -42;
  r.Players.clear();
  r.LevleReward = {true};
  r.hashOfSaveData = "ab\"c";
  const std::string text = SaveFileFormat::write(r);
  EXPECT_NE(text.find("    \"Coins\": -42,\n"), std::string::npos);
  EXPECT_NE(text.find("    \"Players\": [],\n"), std::string::npos);
  EXPECT_NE(text.find("    \"hashOfSaveData\": \"ab\\\"c\",\n"), std::string::npos);
  EXPECT_NE(text.find("    \"LevleReward\": [\n        true\n    ]\n}"), std::string::npos);
}

// Known SHA-256 results. The layout test gets its expected digest from HashGenerator itself, so
// these fixed strings are what ties the algorithm and the letter case down.
TEST(SaveFileFormat, HashGeneratorIsLowercaseHexSha256) {
  EXPECT_EQ(KVT_SaveLoad::HashGenerator("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(KVT_SaveLoad::HashGenerator(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Every member is first set away from its default, so a default in the copy shows that the live
// value was left out: megaramp_level 9 comes back as 1 and MusicOn false as true.
TEST(SaveFileFormat, HashedCopyKeepsDefaultsForTheThreeUnhashedMembers) {
  Runtime game;
  SaveData::Instance() = std::make_unique<SaveData>();
  auto& live = *SaveData::Instance();
  live.Level = 7;
  live.megaramp_level = 9;
  live.Coins = 12;
  live.currentCar = 3;
  live.MusicOn = false;
  live.initData = true;
  live.hashOfSaveData = "x";
  live.Players[5] = true;
  live.LevleReward[64] = true;
  const SaveData copy = KVT_SaveLoad::SaveObjectCreator();
  EXPECT_EQ(copy.Level, 7);
  EXPECT_EQ(copy.Coins, 12);
  EXPECT_EQ(copy.currentCar, 3);
  EXPECT_TRUE(copy.initData);
  EXPECT_EQ(copy.Players, live.Players);
  EXPECT_EQ(copy.LevleReward, live.LevleReward);
  EXPECT_EQ(copy.megaramp_level, 1);
  EXPECT_TRUE(copy.MusicOn);
  EXPECT_TRUE(copy.hashOfSaveData.empty());
}

TEST(SaveFileFormat, ReadingAppliesFoundMembersOnlyAndIgnoresUnknownOnes) {
  SaveData r;
  r.Coins = 77;
  // Starts with a UTF-8 byte order mark, which the reader has to skip. read() returns an error
  // text, empty on success.
  const std::string text = "\xEF\xBB\xBF{ \"Level\": 4, \"Extra\": {\"deep\": [1, 2]}, \"MusicOn\": false }";
  ASSERT_EQ(SaveFileFormat::read(text, r), "");
  EXPECT_EQ(r.Level, 4);
  EXPECT_FALSE(r.MusicOn);
  EXPECT_EQ(r.Coins, 77) << "missing members keep the record's value";
  EXPECT_EQ(r.Players, SaveData().Players);
}

TEST(SaveData, FlagAccessorsIgnoreIndicesOutsideTheArrays) {
  SaveData r;
  // -1 and the array's own length are the nearest indices outside it on either side.
  for (int i : {-1, SaveData::kPlayerCount, 1000}) {
    r.setPlayerOwned(i, true);
    EXPECT_FALSE(r.playerOwned(i));
  }
  for (int i : {-1, SaveData::kRewardFlagCount}) {
    r.setRewardFlag(i, true);
    EXPECT_FALSE(r.rewardFlag(i));
  }
  EXPECT_EQ(r.Players, SaveData().Players);
  EXPECT_EQ(r.LevleReward, SaveData().LevleReward);
  // 64 is the last valid index of the 65 flags, so the bounds check must still let it through.
  r.setRewardFlag(64, true);
  EXPECT_TRUE(r.rewardFlag(64));
}

}  // namespace
}  // namespace crank
