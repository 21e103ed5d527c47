/*
 * Writes analytics to a local file, one JSON object per line, and checks whether its directory is
 * usable. The check runs on a worker thread where threads exist, and at most one runs at a time.
 * Events and user properties share a single append path guarded by a mutex.
 */
#include "platform/analytics/AnalyticsService.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeFile.h"
#include "platform/engine/Runtime.h"

namespace crank {

const char* dependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "UnavailableOther";
}

AnalyticsService& AnalyticsService::instance() { return Runtime::current().service<AnalyticsService>(); }

// Destroying a std::thread that is still joinable terminates the program, so the worker is joined
// first.
AnalyticsService::~AnalyticsService() { waitForDependencyCheck(); }

std::filesystem::path AnalyticsService::filePath() const { return DataDir::file("analytics.jsonl"); }

void AnalyticsService::checkDependencies(std::function<void(DependencyStatus)> done) {
  // Assigning to a joinable std::thread also terminates, so an earlier check has to finish before
  // the new one starts; the caller blocks meanwhile.
  waitForDependencyCheck();
  // Worked out on the calling thread and copied into the lambda, so the worker does not touch the
  // service.
  const auto dir = filePath().parent_path();
  auto check = [dir, done = std::move(done)] {
    std::error_code ec;
    const auto st = std::filesystem::status(dir, ec);
    DependencyStatus status = DependencyStatus::Available;
    if (ec || !std::filesystem::is_directory(st))
      status = DependencyStatus::UnavailableMissing;
    else if ((st.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
      status = DependencyStatus::UnavailableOther;
    // Runs on the worker thread in threaded builds, so the callback must be thread-safe and must
    // not start another check, which would make the thread join itself.
    done(status);
  };
#ifdef __EMSCRIPTEN__
  check();  // the browser build has no threads: the answer comes at once
#else
  worker_ = std::thread(std::move(check));
#endif
}

void AnalyticsService::waitForDependencyCheck() {
  if (worker_.joinable()) worker_.join();
}

void AnalyticsService::append(const std::string& line) {
  std::lock_guard lock(fileMutex_);
  std::string why;
  const int fd = SafeFile::openForAppend(filePath(), why);
  // The newline goes out with the line under the lock, so threads sharing this service cannot
  // interleave records. A failure costs the event and a warning, nothing more.
  if (fd < 0 || !SafeFile::writeAll(fd, line + '\n'))
    Log::warning("Analytics event could not be written to " + (fd < 0 ? why : filePath().string()));
  if (fd >= 0) ::close(fd);
}

void AnalyticsService::setUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json j;
  j["type"] = "user_property";
  j["name"] = name;
  j["value"] = value;
  append(j.dump());
}

void AnalyticsService::logEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  // The ordered type keeps insertion order, so lines begin with "type".
  nlohmann::ordered_json j;
  j["type"] = "event";
  j["name"] = name;
  // The double braces build an object, not an array: "level" and "3" give {"level":"3"}.
  j["params"] = {{parameterName, parameterValue}};
  j["collection"] = collectionEnabled();
  append(j.dump());
}

}  // namespace crank
