#include "services/ServicesRegistration.h"

#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/StateReport.h"

namespace crank {

void registerServicesOperations() {}

void registerServicesStateReporters() {
  StateReport::add("ads", [](Runtime&, nlohmann::ordered_json& j) {
    AdService* ads = AdService::instance();
    if (!ads) {
      j["ads"] = nullptr;
      return;
    }
    static const char* states[] = {"none", "loading", "ready", "playing"};
    j["ads"] = {{"initialised", ads->initialised()},
                {"video", states[static_cast<int>(ads->videoState())]},
                {"rewardedLoads", ads->rewardedLoadRequests()},
                {"videosCompleted", ads->videosCompleted()}};
  });
  StateReport::add("analytics", [](Runtime&, nlohmann::ordered_json& j) {
    j["analyticsCollection"] = AnalyticsService::instance().collectionEnabled();
  });
}

}  // namespace crank
