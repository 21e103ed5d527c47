/*
 * Drives the ad facade with and without a service behind it, then the rewarded video's load, show
 * and finish cycle, and last the analytics log on disk. Loading and playback run on the test
 * world's clock, so each stage is reached by moving time just past its length. The facade is
 * judged by its log lines, the service by its signals and state, and analytics by reading its file
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/AnalyticsLogger.h"
#include "services/KVT_AdsManager.h"
#include "support/TestWorld.h"

namespace crank {
namespace {

class AdsTest : public ::testing::Test {
 protected:
  test::TestWorld world;
  // Uninstalled after each test, so that no installed service is left over for the next one.
  void TearDown() override { AdService::uninstall(); }
};

TEST_F(AdsTest, FacadeWithoutTheServiceWarnsOncePerCall) {
  AdService::uninstall();
  KVT_AdsManager::ShowInterstitial(AdPlacement::OnPause);
  KVT_AdsManager::ShowBanner(AdPlacement::MainMenu);
  KVT_AdsManager::HideBanner();
  KVT_AdsManager::ShowRewardedVideo(AdPlacement::Default);
  // Four calls give four warnings, and the usual messages are absent, so each call stops at the
  // missing service.
  EXPECT_EQ(world.log().count(KVT_AdsManager::kMissingSdk), 4);
  EXPECT_FALSE(world.log().contains("Hide Banner Called"));
  EXPECT_FALSE(world.log().contains("Show Ad Called"));
}

TEST_F(AdsTest, FacadeWithTheService) {
  auto& ads = AdService::install(world.rt());
  KVT_AdsManager::ShowInterstitial(AdPlacement::OnPause);
  KVT_AdsManager::ShowBanner(AdPlacement::MainMenu);
  // Has to come before HideBanner(), which does log.
  EXPECT_TRUE(world.log().lines().empty()) << "interstitials and banners show and log nothing";
  KVT_AdsManager::HideBanner();
  KVT_AdsManager::HideBanner();
  EXPECT_EQ(world.log().count("Hide Banner Called ---------->"), 2);

  // With no video ready, the call logs the placement and starts a load but shows nothing. Once the
  // load time has passed, the same call plays.
  KVT_AdsManager::ShowRewardedVideo(AdPlacement::OnPause);
  EXPECT_TRUE(world.log().contains("Show Ad Called ----------> Sequence ID : OnPause"));
  EXPECT_EQ(ads.rewardedLoadRequests(), 1);
  EXPECT_EQ(ads.videoState(), AdService::VideoState::Loading) << "not available yet: nothing shown";
  world.seconds(ads.loadSeconds + 0.1);
  int completed = 0;
  const Connection c = ads.rewardedVideoCompleted.connect([&] { ++completed; });
  KVT_AdsManager::ShowRewardedVideo(AdPlacement::Default);
  EXPECT_EQ(ads.videoState(), AdService::VideoState::Playing);
  world.seconds(ads.videoSeconds + 0.1);
  EXPECT_EQ(completed, 1);
}

// Follows one video from refusal to payout and then one that is closed early. Showing without a
// loaded video reports a failure, and completion is signalled at the end of playback, not when the
// video appears.
TEST_F(AdsTest, RewardedVideoProtocol) {
  auto& ads = AdService::install(world.rt());
  std::vector<std::string> order;
  int shown = 0, failed = 0;
  const Connection menu = ads.rewardedVideoCompleted.connect([&] { order.push_back("menu"); });
  Connection panel = ads.rewardedVideoCompleted.connect([&] { order.push_back("panel"); });
  const Connection shownSub = ads.rewardedVideoShown.connect([&] { ++shown; });
  const Connection failedSub = ads.rewardedVideoFailedToShow.connect([&] { ++failed; });

  ads.showRewardedVideo(27);  // nothing loaded
  EXPECT_EQ(failed, 1);
  ads.loadRewardedVideo();
  world.seconds(ads.loadSeconds + 0.05);
  ASSERT_TRUE(ads.isRewardedVideoAvailable(27));
  ads.showRewardedVideo(27);
  EXPECT_EQ(shown, 1);
  world.seconds(ads.videoSeconds / 2);
  EXPECT_TRUE(order.empty());
  // One and a half video lengths since the start, so playback is over.
  world.seconds(ads.videoSeconds);
  EXPECT_EQ(order, (std::vector<std::string>{"menu", "panel"})) << "every subscriber, in order";

  // Closed early: nothing pays.
  panel.disconnect();
  ads.loadRewardedVideo();
  world.seconds(ads.loadSeconds + 0.05);
  ads.showRewardedVideo(27);
  world.frames(2);
  ads.closeRewardedVideo();
  // Waits beyond the full length, so a completion still pending after the early close would show
  // up here.
  world.seconds(ads.videoSeconds + 1);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(ads.videosCompleted(), 1);
}

// Each line is parsed as a JSON document of its own, and a malformed one throws and fails the
// test. A file that can't be opened gives an empty list, which the caller's size check catches.
std::vector<nlohmann::json> readLines(const std::filesystem::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Analytics, EventSetsTheUserPropertyThenLogsTheEvent) {
  test::TestWorld world;
  world.load("s", [](Runtime& rt) { rt.CreateObject("analytics").AddComponent<AnalyticsLogger>(); });
  // Waits for the service's start-up check before collection is tested and the event is sent.
  AnalyticsService::instance().waitForDependencyCheck();
  EXPECT_TRUE(AnalyticsService::instance().collectionEnabled());
  AnalyticsLogger::Event("car_selection_started", "car_selection_started", "started");
  auto lines = readLines(world.dataDir() / "analytics.jsonl");
  // Stops here on a wrong count, since the checks below index both lines.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "user_property");
  EXPECT_EQ(lines[0]["name"], "car_selection_started");
  EXPECT_EQ(lines[0]["value"], "started");
  EXPECT_EQ(lines[1]["type"], "event");
  EXPECT_EQ(lines[1]["name"], "car_selection_started");
  EXPECT_EQ(lines[1]["params"]["car_selection_started"], "started");
}

}  // namespace
}  // namespace crank
