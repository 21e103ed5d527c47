/*
 * Keeps the requested values in one Values service of the current Runtime, shared by the getters
 * and setters; nothing here applies them.
 */
#include "platform/engine/DisplaySettings.h"

#include <algorithm>
#include "platform/engine/Runtime.h"

namespace crank {
namespace {
struct Values {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  int sleepTimeout = DisplaySettings::kSystemSleep;
};
Values& values() { return Runtime::current().service<Values>(); }
}  // namespace

int DisplaySettings::targetFrameRate() { return values().targetFrameRate; }
// Readers get one value for "default": 0 and -30 both become -1, while 60 stays 60.
void DisplaySettings::setTargetFrameRate(int fps) { values().targetFrameRate = fps <= 0 ? -1 : fps; }
int DisplaySettings::vSyncCount() { return values().vSyncCount; }
// 7 becomes 4 and -1 becomes 0.
void DisplaySettings::setVSyncCount(int count) { values().vSyncCount = std::clamp(count, 0, 4); }
int DisplaySettings::sleepTimeout() { return values().sleepTimeout; }
void DisplaySettings::setSleepTimeout(int timeout) { values().sleepTimeout = timeout; }

}  // namespace crank
