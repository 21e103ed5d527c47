/*
 * Checks the cross-promotion panel against developer lists written as XML into a temporary assets
 * folder. Each test writes or reuses list files, builds a menu scene with the panel fields wired
 * by hand, steps frames, then reads the public fields, the widgets, the log and the opened
 * addresses. The loaded list is shared by the panels of one run, so it carries over from scene to
 * scene until the world restarts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/widgets/Widgets.h"
#include "services/KVT_CrossPromotion.h"
#include "services/StoreLinks.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

namespace fs = std::filesystem;

struct CrossPromotionTest : ::testing::Test {
  // Declared first because root below is built from this world's data directory. At 50 frames a
  // second one frame lasts 0.02 s, so the times used in the tests fall on whole frames.
  test::TestWorld world{50.0f};
  // Read while the fixture is constructed, before SetUp moves the assets root, so it holds the
  // value that TearDown puts back.
  fs::path savedRoot = Assets::root();
  fs::path root = world.dataDir() / "assets";

  KVT_CrossPromotion* promo = nullptr;
  GameObject *panel = nullptr, *banner = nullptr, *frame = nullptr;
  Text* name = nullptr;
  Image* iconBanner = nullptr;

  // The assets root moves before the settings are reloaded, and the store address is set by hand
  // after the reload, so the links tested here do not depend on a shipped address.
  void SetUp() override {
    Assets::setRoot(root);
    StoreLinks::reloadSettings();
    StoreLinks::settings().storeBase = "https://store.example";
    write("CrossPromotion/Developers/PedalWorks.xml",
          "<?xml version=\"1.0\"?>\n<!-- our games -->\n<games>\n"
          "  <game><name>Downhill Dash</name><bundleid>com.pedal.downhill</bundleid><appid>11</appid></game>\n"
          "  <game><name> Ramp &amp; Roll </name><bundleid>com.pedal.ramp</bundleid><appid>12</appid></game>\n"
          "  <game><name>Trail Tales</name><bundleid>com.pedal.trail</bundleid><appid>13</appid></game>\n"
          "</games>\n");
    write("CrossPromotion/Developers/RampRiders.xml",
          "<list><g><name>Other</name><bundleid>com.other</bundleid><appid>1</appid></g></list>");
    // Only this game gets an icon file. Its content is just the text "png", enough for tests that
    // compare paths and never look at a picture.
    write("CrossPromotion/Icons/PedalWorks/com.pedal.ramp.png", "png");
  }
  void TearDown() override { Assets::setRoot(savedRoot); }

  // Creates missing folders and replaces an existing file. The stream is a temporary, so the file
  // is closed before the function returns and a panel built afterwards reads it whole.
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }

  void build(Developers dev, Promo style, bool enabled) {
    // The three parameters are captured by value because the builder is handed to the scene
    // registry, while they end when build returns. A second build points the fixture's members at
    // the new scene's objects.
    world.load("menu", [&, dev, style, enabled](Runtime& rt) {
      panel = &rt.CreateObject("PromotionPanel");
      banner = &rt.CreateObject("BannerPanel", &panel->transform());
      frame = &rt.CreateObject("FramePanel", &panel->transform());
      iconBanner = &rt.CreateObject("Icon_banner", &banner->transform()).AddComponent<Image>();
      name = &rt.CreateObject("Name_banner", &banner->transform()).AddComponent<Text>();
      // A marker: finding it later proves that the panel has not written to the name label.
      name->text = "unchanged";
      auto& frameIcon = rt.CreateObject("Icon_frame", &frame->transform()).AddComponent<Image>();
      promo = &rt.CreateObject("promo").AddComponent<KVT_CrossPromotion>();
      promo->EnabePromotion = enabled;
      promo->Developr = dev;
      promo->PromoType = style;
      promo->PromotionPanel = panel;
      promo->BannerPanel = banner;
      promo->FramePanel = frame;
      promo->Icon_banner = iconBanner;
      promo->Icon_frame = &frameIcon;
      promo->Name_banner = name;
    });
  }
};

// The list has three games, so the fourth expected entry shows the rotation wrapping round to the
// first one.
TEST_F(CrossPromotionTest, RotatesEveryRepeatRateAfterOneSecondAndOpensTheShownGame) {
  build(Developers::PedalWorks, Promo::Banner, true);
  world.frames(1);
  ASSERT_EQ(KVT_CrossPromotion::PromoGames().size(), 3u);
  EXPECT_EQ(KVT_CrossPromotion::PromoGames()[1].Name, " Ramp & Roll ") << "whole text, untrimmed";
  EXPECT_EQ(KVT_CrossPromotion::PromoGames()[1].AppID, "12");
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_FALSE(frame->activeSelf());

  promo->OpenPromoGame();
  EXPECT_TRUE(Application::openedUrls().empty()) << "no link before the first rotation";

  const std::pair<double, const char*> expected[] = {
      {1.0, "Downhill Dash"}, {6.0, " Ramp & Roll "}, {11.0, "Trail Tales"}, {16.0, "Downhill Dash"}};
  double now = 0.0;  // the panel started in the frame just run
  for (auto [at, game] : expected) {
    // Brackets each change within two frames. For the 6 s entry, 6.0 - 0.04 - 1.0 = 4.96 s runs
    // 248 frames and the name must not have changed yet; 0.04 s runs two more and it must have.
    // Neighbouring entries have different names, so the early check cannot match the game still on
    // show.
    world.seconds(at - 0.04 - now);
    EXPECT_NE(promo->promoName, game) << "too early for " << game;
    world.seconds(0.04);
    now = at;
    EXPECT_EQ(promo->promoName, game) << "at " << at << " s";
    EXPECT_EQ(name->text, game);
  }
  EXPECT_EQ(promo->promoLink, "https://store.example/store/apps/details?id=com.pedal.downhill");
  // The game with an icon had its turn at 6 s, so an empty sprite here also shows that its picture
  // does not linger.
  EXPECT_EQ(iconBanner->sprite, "") << "no icon shipped for this one";
  promo->OpenPromoGame();
  // Comparing the whole list shows that the call made before the first rotation added nothing to
  // it.
  EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{promo->promoLink}));
  EXPECT_EQ(KVT_CrossPromotion::PromoGames()[1].Icon, "CrossPromotion/Icons/PedalWorks/com.pedal.ramp.png");
}

TEST_F(CrossPromotionTest, FrameStyleNeverWritesTheName) {
  build(Developers::PedalWorks, Promo::Frame, true);
  // Lies between the changes at 6 s and 11 s, so the second game is on show and a frame more or
  // less does not matter.
  world.seconds(7.0);
  EXPECT_EQ(promo->promoName, " Ramp & Roll ");
  EXPECT_EQ(name->text, "unchanged");
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_TRUE(frame->activeSelf());
}

TEST_F(CrossPromotionTest, DisabledPanelStillLoadsTheListAndTheFirstLoadedAccountWins) {
  build(Developers::PedalWorks, Promo::Banner, false);
  world.seconds(2.0);
  EXPECT_EQ(KVT_CrossPromotion::PromoGames().size(), 3u);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(promo->promoName, "");

  build(Developers::RampRiders, Promo::Banner, true);  // a second scene, another account
  // Just past the first rotation. The name comes from the PedalWorks list, not the "Other" entry
  // of the account asked for, because the list loaded by the first scene is kept.
  world.seconds(1.1);
  EXPECT_EQ(promo->promoName, "Downhill Dash");
}

TEST_F(CrossPromotionTest, UnusableFilesLeaveAnEmptyListAndAQuietPanel) {
  // The first entry lacks a bundle id. The second decodes to com.x&y=1, whose & and = fall outside
  // the allowed characters.
  write("CrossPromotion/Developers/TrailForge.xml",
        "<games><game><name>No id</name><appid>1</appid></game>"
        "<game><name>Bad id</name><bundleid>com.x&amp;y=1</bundleid><appid>2</appid></game></games>");
  build(Developers::TrailForge, Promo::Banner, true);
  world.seconds(1.1);
  EXPECT_TRUE(KVT_CrossPromotion::PromoGames().empty()) << "entries without a plain bundle id are skipped as read";
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "bundleid that is not letters, digits, dots and underscores"));
  EXPECT_EQ(promo->promoLink, "");

  world.restart();  // the next start of the game loads its list again
  build(Developers::DirtLineGames, Promo::Banner, true);  // no file at all
  world.seconds(1.1);
  EXPECT_TRUE(KVT_CrossPromotion::PromoGames().empty());
  EXPECT_EQ(name->text, "unchanged");
  // A restart keeps the captured log, so this looks for the file name that only the second run
  // asks for.
  EXPECT_TRUE(world.log().contains(LogLevel::Warning, "DirtLineGames.xml could not be read"));
}

}  // namespace
}  // namespace crank
