#pragma once
// Our analytics service: user properties and named events with one text parameter, appended
// as JSON lines to "analytics.jsonl" in the data directory so that a player or a test can read
// exactly what was sent. Nothing leaves the machine.

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace crank {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };
const char* dependencyStatusName(DependencyStatus s);

class AnalyticsService {
 public:
  static AnalyticsService& instance();

  // Checks on a worker thread that the service can work (its data file is writable) and then
  // calls `done` on that thread.
  void checkDependencies(std::function<void(DependencyStatus)> done);
  void waitForDependencyCheck();  // joins the worker (tests, shutdown)

  void setCollectionEnabled(bool on) { collection_ = on; }
  bool collectionEnabled() const { return collection_; }

  void setUserProperty(const std::string& name, const std::string& value);
  void logEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue);

  std::filesystem::path filePath() const;

  ~AnalyticsService();

 private:
  void append(const std::string& line);
  std::atomic<bool> collection_{false};
  std::mutex fileMutex_;
  std::thread worker_;
};

}  // namespace crank
