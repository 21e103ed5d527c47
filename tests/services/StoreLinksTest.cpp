#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "services/AdSettings.h"
#include "services/StoreLinks.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

struct StoreLinksTest : ::testing::Test {
  test::TestWorld world;
  void SetUp() override {
    Application::resetForTests();
    StoreLinks::reloadSettings();
  }
  void TearDown() override { Application::resetForTests(); }
};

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
  const std::string base = StoreLinks::settings().storeBase;
  ASSERT_EQ(base.rfind("https://", 0), 0u) << base;
  EXPECT_EQ(StoreLinks::appDetails("com.a.b"), base + "/store/apps/details?id=com.a.b");
  EXPECT_EQ(StoreLinks::developerPage("Maker_1"), base + "/store/apps/developer?id=Maker_1&hl=en");
  EXPECT_TRUE(AdSettings::isValidSignature(AdSettings::load().appSignature)) << "the shipped ad settings";

  StoreLinks::settings().storeBase = "http://plain.example";
  EXPECT_EQ(StoreLinks::appDetails("com.a.b"), "");
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "not an https address"));
}

TEST_F(StoreLinksTest, OpenHandsOnlyHttpsLinksToThePlatform) {
  EXPECT_TRUE(StoreLinks::open("https://store.example/x"));
  EXPECT_FALSE(StoreLinks::open("file:///etc/passwd"));
  EXPECT_FALSE(StoreLinks::open("javascript:alert(1)"));
  EXPECT_FALSE(StoreLinks::open(""));
  EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://store.example/x"}));
}

TEST(AdSettings, SignatureMustBe32LowercaseHexDigits) {
  EXPECT_TRUE(AdSettings::isValidSignature("0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789abcdef"));
  EXPECT_FALSE(AdSettings::isValidSignature("0123456789abcdef0123456789abcdeg"));
}

}  // namespace
}  // namespace crank
