/*
 * Checks which ids and addresses may become store links and which links are handed to the
 * platform. Ids are tested when a link is built, settings when they are read, and the finished
 * link once more when it is opened; a refusal gives an empty string or false, not an exception.
 * The settings are shared by the whole process, so the fixture reloads them before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "services/AdSettings.h"
#include "services/StoreLinks.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

struct StoreLinksTest : ::testing::Test {
  test::TestWorld world;
  void SetUp() override { StoreLinks::reloadSettings(); }
};

// Letters, digits, dots and underscores pass; the empty id fails. The refused ones would change
// the address they are put into: "com.x&hl=fr", for example, would add a second query parameter.
// The last case is a letter outside ASCII. Building a link must agree with isSafeId each time.
TEST_F(StoreLinksTest, OnlyPlainIdsMakeLinks) {
  struct Case {
    const char* id;
    bool safe;
  };
  for (Case c : {Case{"com.crankset.bikestunts", true}, Case{"Crankset_Studio", true}, Case{"A1.b_2", true},
                 Case{"", false}, Case{"com.x&hl=fr", false}, Case{"com.x/../y", false}, Case{"a b", false},
                 Case{"id\n", false}, Case{"com.x?y", false}, Case{"caf\xc3\xa9", false}}) {
    EXPECT_EQ(StoreLinks::isSafeId(c.id), c.safe) << c.id;
    EXPECT_EQ(StoreLinks::appDetails(c.id).empty(), !c.safe) << c.id;
  }
}

TEST_F(StoreLinksTest, ShippedSettingsGiveHttpsStorePages) {
  // A copy, not a reference, because the test overwrites the shared setting further down.
  const std::string base = StoreLinks::settings().storeBase;
  // rfind with position 0 can match only at the start, so this tests the prefix.
  ASSERT_EQ(base.rfind("https://", 0), 0u) << base;
  EXPECT_EQ(StoreLinks::appDetails("com.a.b"), base + "/store/apps/details?id=com.a.b");
  EXPECT_EQ(StoreLinks::developerPage("Maker_1"), base + "/store/apps/developer?id=Maker_1&hl=en");
  EXPECT_TRUE(AdSettings::isValidSignature(AdSettings::load().appSignature)) << "the shipped ad settings";

  // Set directly, past the checks made on reading, so it is the link builder that has to refuse a
  // base without https.
  StoreLinks::settings().storeBase = "http://plain.example";
  EXPECT_EQ(StoreLinks::appDetails("com.a.b"), "");
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "not an https address"));
}

TEST_F(StoreLinksTest, OpenHandsOnlyHttpsLinksToThePlatform) {
  EXPECT_TRUE(StoreLinks::open("https://store.example/x"));
  EXPECT_FALSE(StoreLinks::open("file:///etc/passwd"));
  EXPECT_FALSE(StoreLinks::open("javascript:alert(1)"));
  EXPECT_FALSE(StoreLinks::open(""));
  // The exact list shows that the three refused links never reached the platform.
  EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://store.example/x"}));
}

// Store ids and the store address are checked as the settings file is read, and a link with
// anything a shell or a browser could read as more than an address is never opened.
TEST_F(StoreLinksTest, SettingsWithOtherCharactersAreRefusedAsTheyAreRead) {
  const std::filesystem::path savedRoot = Assets::root();
  Assets::setRoot(world.dataDir());
  std::filesystem::create_directories(world.dataDir() / "config");
  struct Case {
    // std::string and not const char*, because one account holds a zero byte: its length of 7 is
    // given explicitly, five letters, the zero and the x. A plain literal would end at "Maker".
    std::string base, account;
    bool baseKept, accountKept;
  };
  for (const Case& c : {Case{"https://store.example", "Maker_1", true, true},
                        Case{"https://store.example", "Maker $(reboot)", true, false},
                        Case{"https://store.example", "Maker 1", true, false},
                        Case{"https://store.example", std::string("Maker\0x", 7), true, false},
                        Case{"https://store.example/$(reboot)", "Maker_1", false, true},
                        Case{"https://store example", "Maker_1", false, true},
                        Case{"https://store.example\nX", "Maker_1", false, true}}) {
    SCOPED_TRACE(c.base + " / " + c.account);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // settings are read again.
    std::ofstream(world.dataDir() / "config/store.json")
        << nlohmann::json{{"storeBase", c.base}, {"developerAccount", c.account}}.dump();
    StoreLinks::reloadSettings();
    world.log().clear();
    // Each case spoils at most one of the two fields; the bad one comes back empty while the other
    // keeps its value.
    EXPECT_EQ(StoreLinks::settings().storeBase, c.baseKept ? c.base : "");
    EXPECT_EQ(StoreLinks::settings().developerAccount, c.accountKept ? c.account : "");
    // The log was cleared after reloadSettings, so a warning found here was written by the
    // settings() calls above. It is expected for a refused account only, not for a refused base.
    EXPECT_EQ(world.log().contains(LogLevel::Warning, "config/store.json"), !c.accountKept);
  }
  // The checks above are all EXPECT, which carry on after a failure, so the root is put back even
  // then.
  Assets::setRoot(savedRoot);
  for (const std::string& link : std::vector<std::string>{"https://x.example/$(reboot)", "https://x.example/a b",
                                                          "https://x.example/`id`", std::string("https://x.example/a\0b", 21),
                                                          "https://x.example/a;b", "https://x.example/'"})
    EXPECT_FALSE(StoreLinks::open(link)) << link;
  EXPECT_TRUE(Application::openedUrls().empty());
}

// Each refused value breaks one rule: capital letters, 16 digits instead of 32, and a final g.
TEST(AdSettings, SignatureMustBe32LowercaseHexDigits) {
  EXPECT_TRUE(AdSettings::isValidSignature("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789abcdef0123456789abcdeg"));
}

}  // namespace
}  // namespace crank
