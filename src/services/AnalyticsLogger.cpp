#include "services/AnalyticsLogger.h"

#include "platform/analytics/AnalyticsService.h"
#include "platform/engine/Log.h"

namespace crank {

void AnalyticsLogger::Awake() {
  // The completion may run on the service's worker thread: it only logs and flips the flag.
  AnalyticsService::instance().checkDependencies([](DependencyStatus status) {
    if (status != DependencyStatus::Available)
      Log::error(std::string("Could not resolve all analytics dependencies: ") + dependencyStatusName(status));
    AnalyticsService::instance().setCollectionEnabled(true);
  });
}

void AnalyticsLogger::Event(const std::string& SceneName, const std::string& Identifier, const std::string& value) {
  auto& service = AnalyticsService::instance();
  service.setUserProperty(Identifier, value);
  service.logEvent(SceneName, Identifier, value);
}

}  // namespace crank
