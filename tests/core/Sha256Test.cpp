// The save's digest: the standard vectors, the system's SHA-256 at every block boundary, and
// a save file written by an earlier build of the game, which must still load with its progress.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "core/SaveFixture.h"
#include "core/Sha256.h"

namespace crank {
namespace {

using test::SaveFixture;

// Independent reference taken from the system's crypto library in one call. EVP_Digest fills in
// length, which for SHA-256 is 32, and each byte then becomes two lowercase digits, high half
// first: 0xe3 gives "e3".
std::string systemHex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr), 1);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 0x0f]};
  return hex;
}

TEST(Sha256, StandardVectors) {
  const struct {
    std::string message;
    const char* hex;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // On a mismatch the size is printed rather than the message, since one case is a million
  // characters long.
  for (const auto& c : cases) EXPECT_EQ(Sha256::hexOf(c.message), c.hex) << c.message.size() << " bytes";
}

TEST(Sha256, MatchesTheSystemDigestAtEveryLengthAndHoweverTheBytesArrive) {
  std::string bytes;
  // Padding takes at least 9 bytes, so 55 bytes still fit one 64-byte block and 56 spill into a
  // second. Lengths 0 to 299 pass that edge, and the full-block edge, several times.
  for (int n = 0; n < 300; ++n) {
    ASSERT_EQ(Sha256::hexOf(bytes), systemHex(bytes)) << n << " bytes";
    // The same bytes fed in three uneven pieces.
    Sha256 pieces;
    // For n = 100 the pieces are 33, 17 and 50 bytes. For n = 1 the first two are empty, so empty
    // updates must leave the state unchanged.
    pieces.update(std::string_view(bytes).substr(0, n / 3));
    pieces.update(std::string_view(bytes).substr(n / 3, n / 2 - n / 3));
    pieces.update(std::string_view(bytes).substr(n / 2));
    ASSERT_EQ(pieces.finish(), Sha256::of(bytes)) << n << " bytes in pieces";
    // Appended after the checks, so round n hashes n bytes. The values run 7, 138, 13 and so on.
    bytes.push_back(static_cast<char>((n * 131 + 7) & 0xff));
  }
}

TEST_F(SaveFixture, ASaveWrittenByAnEarlierBuildStillLoadsWithItsProgress) {
  const std::string source = std::getenv("CRANKSET_SOURCE_DIR") ? std::getenv("CRANKSET_SOURCE_DIR") : ".";
  const std::string earlier = readFile(source + "/tests/core/saves/career1-completed.json");
  // Stops here when the source directory is wrong, so that it does not look like lost progress.
  ASSERT_FALSE(earlier.empty());
  writeFile(savePath(), earlier);
  loadFresh();
  EXPECT_FALSE(world.log().contains("Save file modification detected, Resetting your progress !"));
  EXPECT_EQ(save().Coins, 250);
  EXPECT_EQ(save().Level, 2);
  EXPECT_TRUE(save().LevleReward[0]);
}

}  // namespace
}  // namespace crank
