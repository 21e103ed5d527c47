/*
 * Makes the services layer reachable by name. The first function binds pairs of component and
 * method names to member functions, and the second adds three reporters that write ads, analytics
 * and reward status into a JSON report. The reporters look up the services when they run, not when
 * they are registered, so they show the state at that moment.
 */
#include "services/ServicesRegistration.h"

#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/calendar/DailyRewards.h"
#include "platform/calendar/RewardCalendarPanel.h"
#include "platform/calendar/TimedRewards.h"
#include "platform/engine/Operations.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/StateReport.h"
#include "services/IntegrationDailyRewards.h"
#include "services/IntegrationTimedRewards.h"
#include "services/KVT_CrossPromotion.h"
#include "services/KVT_OfferWall.h"
#include "services/Store_Manager.h"

namespace crank {

void registerServicesOperations() {
  // The names are plain strings, independent of the C++ identifiers: after renaming a method, the
  // text here still decides what callers must use.
  Operations::add("Store_Manager", "ShowVideo", &Store_Manager::ShowVideo);
  Operations::add("Store_Manager", "RewardedVideoCompleted", &Store_Manager::RewardedVideoCompleted);
  Operations::add("KVT_OfferWall", "ShowRewardedVideo", &KVT_OfferWall::ShowRewardedVideo);
  Operations::add("KVT_CrossPromotion", "OpenPromoGame", &KVT_CrossPromotion::OpenPromoGame);
  Operations::add("KVT_CrossPromotion", "RepeatPromo", &KVT_CrossPromotion::RepeatPromo);
  Operations::add("RewardCalendarPanel", "ClaimDaily", &RewardCalendarPanel::ClaimDaily);
  Operations::add("RewardCalendarPanel", "ClaimTimed", &RewardCalendarPanel::ClaimTimed);
  Operations::add("IntegrationDailyRewards", "OnClaimPrizeDailyRewards",
                  &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
  Operations::add("IntegrationTimedRewards", "OnClaimPrizeTimedRewards",
                  &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void registerServicesStateReporters() {
  StateReport::add("ads", [](Runtime&, nlohmann::ordered_json& j) {
    AdService* ads = AdService::instance();
    if (!ads) {
      // The key is written even without an ad service, so a reader finds null rather than a
      // missing entry.
      j["ads"] = nullptr;
      return;
    }
    // Indexed by the number of the video state, so the order must match that enum, and a further
    // state needs its own text here or the lookup runs past the end.
    static const char* states[] = {"none", "loading", "ready", "playing"};
    j["ads"] = {{"initialised", ads->initialised()},
                {"video", states[static_cast<int>(ads->videoState())]},
                {"rewardedLoads", ads->rewardedLoadRequests()},
                {"videosCompleted", ads->videosCompleted()}};
  });
  StateReport::add("analytics", [](Runtime&, nlohmann::ordered_json& j) {
    j["analyticsCollection"] = AnalyticsService::instance().collectionEnabled();
  });
  StateReport::add("rewards", [](Runtime& rt, nlohmann::ordered_json& j) {
    const auto& daily = DailyRewards::instance();
    const auto& timed = TimedRewards::instance();
    nlohmann::ordered_json r;
    // nextDay counts from zero and the report from one, so 0 is shown as day 1.
    r["dailyNextDay"] = daily.nextDay() + 1;
    r["dailyCanClaim"] = daily.canClaim();
    r["timedCanClaim"] = timed.canClaim();
    r["timedSecondsLeft"] = timed.secondsUntilNext();
    // Reads the running total that IntegrationTimedRewards keeps, through the same key constant,
    // and gives 0 before the first claim.
    r["timedTotal"] = Preferences::GetInt(IntegrationTimedRewards::kRewardKey, 0);
    // Without a promotion panel in the scene both promo keys are left out, unlike the ads entry,
    // which becomes null. With a panel they hold the values of its latest RepeatPromo call, and
    // are empty before the first.
    if (auto* promo = rt.FindObjectOfType<KVT_CrossPromotion>()) {
      r["promoName"] = promo->promoName;
      r["promoLink"] = promo->promoLink;
    }
    j["rewards"] = std::move(r);
  });
}

}  // namespace crank
